/*
 * Puts a recording page and a network block under a map view, then lets tests question that page
 * synchronously. Requests and console lines pile up while the event loop runs, and evaluate()
 * spins that loop until a script's answer arrives.
 */
#include "MapPageProbe.h"

#include "display/ZLVMapView.h"

#include <QMutexLocker>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

void ConsoleRecordingPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                                    int line, const QString& source)
{
    const QString entry = QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    // Kept without source and line number, so a test can match the exact text; errors get both for
    // the failure report.
    lines.append(message);
    if (level == ErrorMessageLevel)
        errors.append(entry);
}

QList<QUrl> OfflineInterceptor::refused() const
{
    // The copy is made under the lock, so callers can iterate it while interceptRequest() appends.
    QMutexLocker lock(&m_mutex);
    return m_refused;
}

void OfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QString scheme = info.requestUrl().scheme();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
        return;
    info.block(true);
    QMutexLocker lock(&m_mutex);
    m_refused.append(info.requestUrl());
}

ConsoleRecordingPage* attachRecordingPage(ZLVMapView& view, OfflineInterceptor& interceptor)
{
    QWebEnginePage* original = view.page();
    // Both pages share this profile, which does not own the interceptor: the caller must keep it
    // alive.
    original->profile()->setUrlRequestInterceptor(&interceptor);
    auto* page = new ConsoleRecordingPage(original->profile(), &view);
    page->setWebChannel(original->webChannel());
    for (const QWebEngineSettings::WebAttribute attribute :
         {QWebEngineSettings::LocalContentCanAccessRemoteUrls, QWebEngineSettings::JavascriptEnabled})
        page->settings()->setAttribute(attribute, original->settings()->testAttribute(attribute));
    // Comes last because setPage() deletes the old page if the view is its parent.
    view.setPage(page);
    return page;
}

QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    // Shared, because the answer may come after this function has given up waiting.
    struct Answer {
        bool arrived = false;
        QVariant value;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->arrived = true;
    });
    // A timeout converts to false, 0 or an empty list, so polling callers simply ask again.
    if (!QTest::qWaitFor([&] { return answer->arrived; }, kPagePatience))
        return {};
    return answer->value;
}

QList<double> markerPosition(QWebEnginePage* page)
{
    QList<double> position;
    for (const QVariant& value : evaluate(page, QStringLiteral("zelvoMap.markerPosition()")).toList())
        position.append(value.toDouble());
    return position;
}
