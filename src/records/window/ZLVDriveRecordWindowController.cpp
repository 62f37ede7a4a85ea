/*
 * Opens a drive-record file in a window of its own, choosing the page by the file's extension. The
 * window gives its page the path and itself as host, and showWindow then hands over a record,
 * which starts the read. While the page works it calls back to showLoading and hideLoading.
 */
#include "ZLVDriveRecordWindowController.h"

#include "ZLVSettingForFlashDataViewController.h"
#include "ZLVSettingForObdDriveInfoViewController.h"
#include "controls/ZLVLoadingOverlay.h"
#include "controls/ZLVStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

struct PageForExtension {
    const char* extension;
    ZLVDriveRecordPageViewController* (*create)();
};

template <class Page>
ZLVDriveRecordPageViewController* createPage()
{
    return new Page();
}

// A new format needs a row here, with its extension in lower case, since pageForPath lowers the
// path's suffix before comparing: "trip.OBD" is looked up as "obd".
const PageForExtension kPages[] = {
    {"drv", createPage<ZLVSettingForFlashDataViewController>},
    {"obd", createPage<ZLVSettingForObdDriveInfoViewController>},
};

const PageForExtension* pageForPath(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const PageForExtension& page : kPages) {
        if (extension == QLatin1String(page.extension))
            return &page;
    }
    return nullptr;
}

const QSize kInitialSize(900, 520);

} // namespace

ZLVDriveRecordPageViewController* ZLVDriveRecordWindowController::createPageForPath(const QString& path)
{
    const PageForExtension* page = pageForPath(path);
    return page ? page->create() : nullptr;
}

bool ZLVDriveRecordWindowController::isDriveRecordPath(const QString& path)
{
    return pageForPath(path) != nullptr;
}

ZLVDriveRecordWindowController* ZLVDriveRecordWindowController::openFile(const QString& path)
{
    if (!isDriveRecordPath(path))
        return nullptr;
    auto* window = new ZLVDriveRecordWindowController(path);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showWindow();
    return window;
}

ZLVDriveRecordWindowController::ZLVDriveRecordWindowController(const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_page(createPageForPath(path))
    , m_loadingOverlay(nullptr)
{
    // The path must have one of the listed extensions, as openFile checks beforehand; for others
    // createPageForPath returns null.
    Q_ASSERT(m_page);
    setObjectName(QStringLiteral("driveRecordWindow"));
    setStyleSheet(ZLVStrings::styleSheet());
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    setWindowTitle(QStringLiteral("%1 : %2").arg(ZLVStrings::text("setting.information"), QDir::toNativeSeparators(absolutePath)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    // Created after the page has become a child of the window, so it is stacked above it.
    m_loadingOverlay = new ZLVLoadingOverlay(this);
    resize(kInitialSize);

    // The path and host must be in place before showWindow, because the page acts on the first
    // record only.
    m_page->setFlashDataFilePath(absolutePath);
    m_page->setPageHost(this);
}

ZLVDriveRecordWindowController::~ZLVDriveRecordWindowController() = default;

void ZLVDriveRecordWindowController::showWindow()
{
    show();
    raise();
    activateWindow();
    m_page->setFileData(&m_FileData);
}

bool ZLVDriveRecordWindowController::isLoading() const
{
    // Asks about the overlay's own state, so the answer also holds while the window itself is not
    // visible.
    return !m_loadingOverlay->isHidden();
}

void ZLVDriveRecordWindowController::showLoading(const QString& title)
{
    // Disabling the page also shuts out the keyboard, which a covering widget alone would not.
    m_page->setEnabled(false);
    m_loadingOverlay->showWithTitle(title);
}

void ZLVDriveRecordWindowController::hideLoading()
{
    m_loadingOverlay->dismiss();
    m_page->setEnabled(true);
}
