#include "ZLVOpenCardDialog.h"

#include "controls/ZLVStrings.h"

#include <QFileInfo>

ZLVOpenCardDialog::ZLVOpenCardDialog(QWidget* parent, const QString& startFolder)
    : QFileDialog(parent, ZLVStrings::text("viewer.open_folder_title"), startFolder)
{
    setObjectName(QStringLiteral("openCardDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({ZLVStrings::text("viewer.open_filter_recordings") + QStringLiteral(" (*.mp4 *.MP4 *.avi *.AVI)"),
                    ZLVStrings::text("viewer.open_filter_all") + QStringLiteral(" (*)")});
    setWindowModality(Qt::WindowModal);
}

void ZLVOpenCardDialog::accept()
{
    const QStringList selected = selectedFiles();
    const QString path = selected.isEmpty() ? directory().absolutePath() : selected.first();
    const QFileInfo info(path);
    // Any other file opens its folder, and the window says that it is no recording.
    if (info.exists()) {
        m_chosenPath = info.absoluteFilePath();
        QDialog::accept();
        return;
    }
    // A typed name that is not there: the file dialog says so and stays open.
    QFileDialog::accept();
}

QString ZLVOpenCardDialog::choose(QWidget* parent, const QString& startFolder)
{
    ZLVOpenCardDialog dialog(parent, startFolder);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}
