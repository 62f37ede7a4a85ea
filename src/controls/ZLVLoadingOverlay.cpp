#include "ZLVLoadingOverlay.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kPanelWidth = 320;
}

ZLVLoadingOverlay::ZLVLoadingOverlay(QWidget* window)
    : QWidget(window)
    , m_title(new QLabel(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("progressPanel"));
    m_title->setObjectName(QStringLiteral("progressTitleField"));
    m_bar->setObjectName(QStringLiteral("progressIndicator"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    layout->addStretch();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("progressPanel"));
    window->installEventFilter(this);
    hide();
}

void ZLVLoadingOverlay::showWithTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
    m_bar->setRange(0, 0);
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void ZLVLoadingOverlay::setProgress(double percent)
{
    m_bar->setRange(0, 100);
    m_bar->setValue(static_cast<int>(percent));
}

void ZLVLoadingOverlay::dismiss()
{
    hide();
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
}

QString ZLVLoadingOverlay::title() const
{
    return m_title->text();
}

bool ZLVLoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ZLVLoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void ZLVLoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    // Nothing behind the overlay may be worked from the keyboard while it is up.
    event->accept();
}
