#include "ZLVTripListController.h"

#include "app/ZLVListKeys.h"
#include "app/ZLVMediaListModel.h"
#include "app/ZLVTripListReader.h"
#include "controls/ZLVStrings.h"
#include "library/ZLVMediaList.h"
#include "playback/ZLVDualPlayerEngine.h"

#include <QBoxLayout>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

ZLVTripListController::ZLVTripListController(QTableView& table, ZLVMediaListModel& model, const ZLVMediaList& list,
                                             ZLVDualPlayerEngine& engine, ZLVListKeys& keys, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_model(model)
    , m_list(list)
    , m_engine(engine)
    , m_reader(new ZLVTripListReader(this))
    , m_toggle(new QToolButton(&table))
{
    m_toggle->setObjectName(QStringLiteral("tripsButton"));
    m_toggle->setText(ZLVStrings::text("viewer.trips"));
    m_toggle->setAccessibleName(ZLVStrings::text("viewer.trips"));
    m_toggle->setToolTip(ZLVStrings::text("viewer.trips_tip"));
    m_toggle->setCheckable(true);
    m_toggle->setAutoRaise(true);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    m_toggle->setShortcut(QKeySequence(Qt::Key_T));
    connect(m_toggle, &QToolButton::toggled, this, &ZLVTripListController::setTripsShown);

    connect(m_reader, &ZLVTripListReader::tripsRead, this, &ZLVTripListController::showTrips);
    connect(m_reader, &ZLVTripListReader::distanceRead, this,
            [this](std::size_t trip, std::optional<double> metres, ZLVListTrip::Unit unit) {
                m_model.setTripDistance(trip, metres, unit);
            });
    connect(&keys, &ZLVListKeys::expandRequested, this, &ZLVTripListController::setExpanded);
    // The mark sits in the first column: a click there opens or closes the trip.
    connect(&table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == ZLVMediaListModel::SaveMode && m_model.tripOfRow(index.row()) >= 0)
            setExpanded(index.row(), !index.data(ZLVMediaListModel::TripExpandedRole).toBool());
    });
    m_engine.setNextIndexRule([this](qint64 index) { return nextIndexAfter(index); });
    connect(&model, &QAbstractItemModel::modelReset, this, &ZLVTripListController::spanHeaders);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &ZLVTripListController::spanHeaders);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &ZLVTripListController::spanHeaders);
}

// A trip's header reads across the date, time and file columns.
void ZLVTripListController::spanHeaders()
{
    m_table.clearSpans();
    for (int row = 0; m_model.hasTrips() && row < m_model.rowCount(); ++row) {
        if (m_model.tripOfRow(row) >= 0)
            m_table.setSpan(row, ZLVMediaListModel::Date, 1, ZLVMediaListModel::ColumnCount - ZLVMediaListModel::Date);
    }
}

void ZLVTripListController::addToggle(QBoxLayout& row, int position)
{
    m_toggle->setParent(row.parentWidget());
    row.insertWidget(position, m_toggle);
}

bool ZLVTripListController::tripsShown() const
{
    return m_model.tripMode();
}

void ZLVTripListController::setTripsShown(bool shown)
{
    if (shown == tripsShown())
        return;
    m_model.setTripMode(shown);
    m_toggle->setChecked(shown); // when set from elsewhere than the button
    reselectPlayed();
    if (shown)
        startReadIfNeeded();
    emit tripsShownChanged(shown);
}

void ZLVTripListController::cardOpened()
{
    m_reader->cancel();
    m_readStarted = false;
    m_followed.clear();
}

void ZLVTripListController::listReloaded()
{
    m_readStarted = false;
    m_followed.clear();
    if (tripsShown())
        startReadIfNeeded();
}

void ZLVTripListController::startReadIfNeeded()
{
    // Once per listing: turning the mode off and on again shows the trips already read.
    if (m_readStarted || m_list.count() == 0)
        return;
    m_readStarted = true;
    m_reader->read(m_list.medias());
}

void ZLVTripListController::showTrips(const std::vector<ZLVListTrip>& trips)
{
    m_model.setTrips(trips);
    reselectPlayed();
    emit tripsListed();
}

void ZLVTripListController::setExpanded(int row, bool expanded)
{
    const int trip = m_model.tripOfRow(row);
    if (trip < 0)
        return;
    m_model.setTripExpanded(static_cast<std::size_t>(trip), expanded);
    m_table.setCurrentIndex(m_model.index(row, 0));
    reselectPlayed();
}

void ZLVTripListController::playRow(int row)
{
    if (const int trip = m_model.tripOfRow(row); trip >= 0) {
        playTrip(static_cast<std::size_t>(trip));
        return;
    }
    m_followed.clear();
    // Outside the rows (none chosen) the engine picks as it always did.
    m_engine.changeAndPlay(row < 0 ? row : m_model.mediaIndexOfRow(row));
}

void ZLVTripListController::playTrip(std::size_t trip)
{
    const std::vector<std::size_t>& order = m_model.trips()[trip].playOrder;
    if (order.empty())
        return;
    m_followed = order;
    m_engine.changeAndPlay(static_cast<qint64>(order.front()));
}

long long ZLVTripListController::nextIndexAfter(long long mediaIndex)
{
    const auto at = std::find(m_followed.begin(), m_followed.end(), static_cast<std::size_t>(mediaIndex));
    if (at == m_followed.end()) {
        // Played from elsewhere: the trip is no longer followed, the list is.
        m_followed.clear();
        return mediaIndex + 1;
    }
    return at + 1 == m_followed.end() ? -1 : static_cast<long long>(*(at + 1));
}

void ZLVTripListController::selectMedia(long long mediaIndex)
{
    // The row chosen is what plays next (the map's clicks go through it): a recording inside a
    // collapsed trip gets its own row back.
    const int hidden = m_model.tripOfRow(m_model.rowOfMediaIndex(mediaIndex));
    if (hidden >= 0)
        m_model.setTripExpanded(static_cast<std::size_t>(hidden), true);
    const int row = m_model.rowOfMediaIndex(mediaIndex);
    if (row >= 0)
        m_table.selectRow(row);
}

// A new row layout loses the selection: the recording played stays marked while its row shows,
// else its trip's header is.
void ZLVTripListController::reselectPlayed()
{
    const int row = m_model.rowOfMediaIndex(m_engine.mediaIndex());
    if (row >= 0)
        m_table.selectRow(row);
}
