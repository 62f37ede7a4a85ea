#pragma once

#include "render/ZLVRenderSegment.h"
#include "render/ZLVRenderSettings.h"
#include "render/ZLVVideoExport.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PMProgressIndicator;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class ZLVBackgroundJob;
class ZLVVideoRenderer;

// The window of "Export video...": the user chooses what to render (the marked range, the whole
// moment or the whole trip), the layout, the overlays, the size and the sound, sees a frame of
// that choice, then picks the file. The render runs on a worker thread with its progress, the
// time remaining and Cancel; at the end "Open folder" or what went wrong. Closing the window
// during a render cancels it and waits for its clean-up, so nothing half-written is left.
//
// The preview frame is decoded on the thread pool, one at a time: a choice made meanwhile is
// decoded next and the frame of the older one is dropped; a window closed meanwhile does not
// wait for it and drops it too.
class ZLVVideoExportController : public QWidget {
    Q_OBJECT
public:
    enum class Span { MarkedRange, WholeMoment, WholeTrip };
    // What there is to render: each span's recordings; an empty span is not offered.
    struct Drive {
        std::vector<ZLVRenderSegment> markedRange;
        std::vector<ZLVRenderSegment> wholeMoment;
        std::vector<ZLVRenderSegment> wholeTrip;
    };
    // Asks for the file to write; empty when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;

    explicit ZLVVideoExportController(QWidget* parent = nullptr);
    ~ZLVVideoExportController() override;

    // Shows the choices for `drive`; without a renderer (the module could not be loaded) the
    // window says why, with `rendererError`, and renders nothing.
    void open(const Drive& drive, const ZLVVideoRenderer* renderer, const QString& rendererError,
              const QString& startFolder);
    // Asks for the file, then renders into it.
    void exportVideo();
    // Asks the render to stop and waits for the worker to finish its clean-up.
    void cancelAndWait();

    bool isRunning() const;
    const std::optional<ZLVVideoExport::Result>& result() const { return m_result; }
    ZLVRenderSettings settings() const;
    Span span() const;
    // Decodes the preview of the current choices (the choices do so themselves once they settle).
    void requestPreview();
    // The frame the preview shows now (for tests).
    const QImage& previewImage() const { return m_previewImage; }
    // The file's name: "Drive" and the camera's clock at the first frame.
    static QString fileNameFor(const ZLVRenderSegment& first);

    static void setFileChooser(FileChooser chooser);

signals:
    // The render ended, however it ended.
    void finished();
    // A new preview frame is shown.
    void previewShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void addChoices(class QFormLayout& form);
    const std::vector<ZLVRenderSegment>& segments() const;
    void choicesChanged();
    void startPreview();
    void previewDecoded(std::uint64_t request, const QImage& image, const QString& error);
    void finish(ZLVVideoExport::Result result);
    void showOutcome(const QString& text, bool succeeded);
    void openFolder() const;

    QComboBox* m_span = nullptr;
    QComboBox* m_layout = nullptr;
    QComboBox* m_corner = nullptr;
    std::vector<std::pair<ZLVOverlay, QCheckBox*>> m_overlays;
    QComboBox* m_size = nullptr;
    QComboBox* m_sound = nullptr;
    QLabel* m_preview = nullptr;
    PMProgressIndicator* m_progressBar = nullptr;
    QLabel* m_remainingLabel = nullptr;
    QLabel* m_resultLabel = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_openFolderButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    // Waits for the choices to settle before a preview is decoded.
    QTimer* m_previewTimer = nullptr;
    QWidget* m_choices = nullptr;

    Drive m_drive;
    const ZLVVideoRenderer* m_renderer = nullptr;
    QString m_startFolder;
    QString m_target;
    QImage m_previewImage;
    // The newest preview asked for; whether one is being decoded, and whether a newer one waits.
    std::uint64_t m_previewRequest = 0;
    bool m_previewDecoding = false;
    bool m_previewWaiting = false;
    ZLVBackgroundJob* m_job = nullptr;
    std::optional<ZLVVideoExport::Result> m_result;
};
