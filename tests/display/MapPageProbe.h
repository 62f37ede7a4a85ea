// Reading the real map page back from a test: script results, console lines, outside requests.
#pragma once

#include <QMutex>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <memory>

class ZLVMapView;

// Upper bound for anything the page does; a test that needs it has already failed.
constexpr int kPagePatience = 20000;

// Keeps every console line of the page; errors (thrown exceptions included) are kept apart so
// that a test can fail on any of them.
class ConsoleRecordingPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    QStringList errors;
    QStringList lines;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
};

// Stands for a machine without network: every request that leaves the application's resources
// is refused and remembered.
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    QList<QUrl> refused() const;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    mutable QMutex m_mutex;
    QList<QUrl> m_refused;
};

// Swaps the view's page for one that records its console, keeping the view's web channel and
// settings, and cuts the page off from the network.
ConsoleRecordingPage* attachRecordingPage(ZLVMapView& view, OfflineInterceptor& interceptor);

// The value of `script` in the page; an invalid QVariant when no answer came.
QVariant evaluate(QWebEnginePage* page, const QString& script);

// zelvoMap.markerPosition() as (latitude, longitude); empty when the page shows no marker.
QList<double> markerPosition(QWebEnginePage* page);
