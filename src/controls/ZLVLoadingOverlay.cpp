/*
 * Covers the parent window with a dimmed layer holding a title, a progress bar and a line of text.
 * showWithTitle() resets the bar, fits the layer to the window and takes the focus; setProgress()
 * switches the bar from busy to a known share; dismiss() hides the layer and puts the bar back at
 * its start. No layout of the window places the layer, so an event filter on the window keeps the
 * two the same size.
 */
#include "ZLVLoadingOverlay.h"

#include "PMProgressIndicator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kPanelWidth = 320;
constexpr int kPanelMargin = 18;
constexpr qreal kPanelRadius = 8.0;
}

ZLVLoadingOverlay::ZLVLoadingOverlay(QWidget* window)
    : QWidget(window)
    , m_title(new QLabel(this))
    , m_bar(new PMProgressIndicator(this))
    , m_progressText(new QLabel(this))
{
    setObjectName(QStringLiteral("progressPanel"));
    m_title->setObjectName(QStringLiteral("progressTitleField"));
    m_bar->setObjectName(QStringLiteral("progressIndicator"));
    m_progressText->setObjectName(QStringLiteral("progressText"));
    m_progressText->setAlignment(Qt::AlignCenter);
    m_bar->setProgressText(m_progressText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(this);
    // The stretches above and below share the spare height equally, which holds the three widgets
    // in the middle.
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    layout->addWidget(m_progressText, 0, Qt::AlignHCenter);
    layout->addStretch();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("progressPanel"));
    // The parent is required: it is dereferenced here, and again through parentWidget() on each
    // showing.
    window->installEventFilter(this);
    hide();
}

void ZLVLoadingOverlay::showWithTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
    // The estimate of the time remaining starts now, from the bar's start, not from whenever the
    // bar last went back there.
    m_bar->setIndeterminate(false);
    m_bar->setDoubleValue(m_bar->minValue());
    m_bar->updateProgressText();
    m_bar->setIndeterminate(true);
    // Cleared after the calls on the bar, which holds this label, so that nothing they put there
    // shows beside the new title.
    m_progressText->clear();
    setGeometry(parentWidget()->rect());
    show();
    // Siblings created after the overlay would otherwise be stacked above it.
    raise();
    setFocus(Qt::OtherFocusReason);
}

void ZLVLoadingOverlay::setProgress(double percent)
{
    m_bar->setIndeterminate(false);
    m_bar->setDoubleValue(percent);
}

QString ZLVLoadingOverlay::progressText() const
{
    return m_progressText->text();
}

void ZLVLoadingOverlay::dismiss()
{
    hide();
    // Back at its start the bar leaves the application's icon too.
    m_bar->setDoubleValue(m_bar->minValue());
    m_bar->setIndeterminate(false);
    m_progressText->clear();
}

QString ZLVLoadingOverlay::title() const
{
    return m_title->text();
}

bool ZLVLoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed: the base returns false, so the window still handles its own
    // event.
    return QWidget::eventFilter(watched, event);
}

void ZLVLoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
    // A solid panel behind the words keeps them readable over the controls they cover.
    const QRect words = m_title->geometry().united(m_bar->geometry()).united(m_progressText->geometry());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 24, 24, 235));
    // The margin is added on each side: when title and text are narrower than the bar, the panel
    // is 320 + 2 * 18 = 356 pixels wide.
    painter.drawRoundedRect(words.adjusted(-kPanelMargin, -kPanelMargin, kPanelMargin, kPanelMargin), kPanelRadius,
                            kPanelRadius);
}

void ZLVLoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    // Nothing behind the overlay may be worked from the keyboard while it is up.
    event->accept();
}
