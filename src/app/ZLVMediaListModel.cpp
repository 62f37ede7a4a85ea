#include "ZLVMediaListModel.h"

#include "controls/ZLVStrings.h"
#include "library/ZLVMedia.h"
#include "library/ZLVMediaList.h"

#include <QFont>

namespace {

struct ColumnInfo {
    const char* identifier;
    const char* titleKey;
    Qt::Alignment alignment;
};

constexpr ColumnInfo kColumns[] = {
    {"saveMode", "filelist.mode", Qt::AlignCenter},
    {"date", "filelist.date", Qt::AlignCenter},
    {"time", "filelist.time", Qt::AlignCenter},
    {"file", "filelist.file", Qt::AlignLeft | Qt::AlignVCenter},
};

struct KindInfo {
    const char* textKey;
    const char* pictureWord;
};

constexpr KindInfo kKinds[] = {
    {"media.always", "alwa"},
    {"media.parking", "motion"},
    {"media.event", "event"},
};
constexpr KindInfo kUnknownKind{"media.unknown", nullptr};

const KindInfo& kindInfo(int mediaDivision)
{
    return mediaDivision >= 0 && mediaDivision < 3 ? kKinds[mediaDivision] : kUnknownKind;
}

const char* cameraWord(int mediaDirection)
{
    switch (mediaDirection) {
    case 0: return "front";
    case 1: return "rear";
    default: return nullptr;
    }
}

// The cells use the 11-unit system font of the camera's own tools; one unit is one logical pixel.
constexpr int kCellPixelSize = 11;

QString cellText(const ZLVMedia& media, int column)
{
    switch (column) {
    case ZLVMediaListModel::SaveMode:
        return ZLVStrings::text(ZLVMediaListModel::kindTextKey(media.mediaDivision));
    case ZLVMediaListModel::Date:
        return QString::fromStdString(media.dateText());
    case ZLVMediaListModel::Time:
        return QString::fromStdString(media.timeText());
    case ZLVMediaListModel::File:
        return QString::fromStdString(media.fileName());
    default:
        return {};
    }
}

} // namespace

ZLVMediaListModel::ZLVMediaListModel(const ZLVMediaList* list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
}

const char* ZLVMediaListModel::columnIdentifier(int column) { return kColumns[column].identifier; }
const char* ZLVMediaListModel::columnTitleKey(int column) { return kColumns[column].titleKey; }
Qt::Alignment ZLVMediaListModel::columnAlignment(int column) { return kColumns[column].alignment; }
const char* ZLVMediaListModel::kindTextKey(int mediaDivision) { return kindInfo(mediaDivision).textKey; }

QString ZLVMediaListModel::cameraPictureName(int mediaDirection, int mediaDivision)
{
    const char* camera = cameraWord(mediaDirection);
    const char* kind = kindInfo(mediaDivision).pictureWord;
    if (!camera || !kind)
        return {};
    return QStringLiteral("car_%1_%2").arg(QLatin1String(camera), QLatin1String(kind));
}

int ZLVMediaListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_list->count());
}

int ZLVMediaListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ZLVMediaListModel::data(const QModelIndex& index, int role) const
{
    const auto media = m_list->mediaAtIndex(static_cast<size_t>(index.row()));
    if (!media)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(*media, index.column());
    case Qt::DecorationRole:
        if (index.column() == SaveMode) {
            const QString picture = cameraPictureName(media->mediaDirection, media->mediaDivision);
            if (!picture.isEmpty())
                return ZLVStrings::image(picture);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(index.column()));
    case Qt::FontRole: {
        QFont font;
        font.setPixelSize(kCellPixelSize);
        return font;
    }
    default:
        return {};
    }
}

QVariant ZLVMediaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return ZLVStrings::text(columnTitleKey(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(section));
    return {};
}

Qt::ItemFlags ZLVMediaListModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
}

void ZLVMediaListModel::reload()
{
    beginResetModel();
    endResetModel();
}
