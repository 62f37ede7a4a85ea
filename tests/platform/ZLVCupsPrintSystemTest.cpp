// The print server layer against a real cupsd of the test's own (PrivateCupsd.h): printers found
// or not, the document types a printer takes, and a JPEG job that reaches the printer's file
// unchanged with its options.
#include "platform/ZLVCupsPrintSystem.h"

#include "PrivateCupsd.h"
#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

bool contains(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// One server serves the whole suite through the static members, so printer output carries over
// between tests. The folder and the print system are built anew for each test, after
// SetUpTestSuite, when start() has already set CUPS_SERVER.
class ZLVCupsPrintSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateCupsd>();
        whyNoServer = server->start();
    }

    // Ends the server with the suite; otherwise it would live until static destruction at process
    // exit.
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test reaches for a server
        // that is not there.
        if (!whyNoServer.isEmpty())
            GTEST_SKIP() << "no print server of our own: " << whyNoServer.toStdString();
    }

    // A small JPEG picture file; its bytes in `bytes`.
    std::string jpegFile(QByteArray& bytes)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(200, 40, 40));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "jpeg");
        const std::string path = folder.filePath(QStringLiteral("frame.jpg")).toStdString();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. It holds the same bytes the caller gets for comparison.
        std::ofstream(path, std::ios::binary) << bytes.toStdString();
        return path;
    }

    static inline std::unique_ptr<PrivateCupsd> server;
    static inline QString whyNoServer;
    QTemporaryDir folder;
    ZLVCupsPrintSystem cups;
};

TEST_F(ZLVCupsPrintSystemTest, FindsOnlyPrintersTheServerHas)
{
    EXPECT_EQ(cups.findPrinter("test"), 0);
    EXPECT_EQ(cups.findPrinter("pdfonly"), 0);
    EXPECT_NE(cups.findPrinter("nosuch"), 0);
    EXPECT_NE(cups.findPrinter(""), 0);
}

TEST_F(ZLVCupsPrintSystemTest, ReadsTheDocumentTypesEachPrinterTakes)
{
    const auto jpegPrinter = cups.acceptedMimeTypes("test");
    ASSERT_TRUE(jpegPrinter.has_value());
    EXPECT_TRUE(contains(*jpegPrinter, "image/jpeg"));

    const auto pdfPrinter = cups.acceptedMimeTypes("pdfonly");
    ASSERT_TRUE(pdfPrinter.has_value());
    EXPECT_TRUE(contains(*pdfPrinter, "application/pdf"));
    // The refusal test below relies on this printer not taking JPEG.
    EXPECT_FALSE(contains(*pdfPrinter, "image/jpeg"));

    EXPECT_FALSE(cups.acceptedMimeTypes("nosuch").has_value());
}

TEST_F(ZLVCupsPrintSystemTest, AJpegJobReachesThePrinterUnchangedWithItsOptions)
{
    QByteArray bytes;
    const std::string picture = jpegFile(bytes);
    ASSERT_EQ(cups.printFile("test", picture, "frame.jpg", "image/jpeg", {{"fit-to-page", "true"}, {"copies", "1"}}), 0);
    // A zero from printFile does not mean the job has been printed, so the output is read only
    // after the server is idle.
    ASSERT_TRUE(server->waitUntilIdle()) << server->logTail().toStdString();
    // This is the only test that prints to "test" successfully, so the file holds this job alone.
    EXPECT_EQ(server->output(QStringLiteral("test")), bytes) << server->logTail().toStdString();
    // The server passes a true option as its bare name, without "=true", hence the search for a
    // single word.
    EXPECT_TRUE(server->lastJobOptions(QStringLiteral("test")).split(' ').contains("fit-to-page"))
        << server->lastJobOptions(QStringLiteral("test")).toStdString();
}

TEST_F(ZLVCupsPrintSystemTest, AJobThePrinterCannotTakeIsRefusedWithACode)
{
    QByteArray bytes;
    const std::string picture = jpegFile(bytes);
    EXPECT_NE(cups.printFile("pdfonly", picture, "frame.jpg", "image/jpeg", {}), 0);
    EXPECT_NE(cups.printFile("nosuch", picture, "frame.jpg", "image/jpeg", {}), 0);
    // Without the wait, the output could be empty merely because a wrongly accepted job had not
    // been printed yet.
    ASSERT_TRUE(server->waitUntilIdle());
    EXPECT_TRUE(server->output(QStringLiteral("pdfonly")).isEmpty());
}

} // namespace
