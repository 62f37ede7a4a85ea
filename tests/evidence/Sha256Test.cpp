/*
 * Checks the SHA-256 hasher against published digests and against the sha256sum tool, feeding it
 * the same text in pieces of different lengths so that input left over between add calls is
 * covered. One helper drives a fresh hasher to its hex digest, the other gets the digest from the
 * outside program, which has to be on the PATH. The last test covers copying, assigning and moving
 * a hasher, and asking for its digest twice.
 */
#include "evidence/Sha256.h"

#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The piece must not be 0, or the loop would never advance. The last piece is cut to what is left:
// 56 bytes in pieces of 63 make one call of 56. Empty text makes no call at all, so the digest is
// that of a hasher that was never fed.
std::string digestInPieces(const std::string& text, std::size_t piece)
{
    Sha256 hash;
    for (std::size_t at = 0; at < text.size(); at += piece)
        hash.add(reinterpret_cast<const std::uint8_t*>(text.data()) + at, std::min(piece, text.size() - at));
    return hash.hexDigest();
}

std::string sha256sumOf(const std::string& text)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(text.data(), static_cast<qint64>(text.size()));
    // Closing writes out what Qt still buffers, so the tool reads the whole text; the file itself
    // stays until the object goes.
    file.close();
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), {file.fileName()});
    tool.waitForFinished(-1);
    // The tool prints 64 hex digits and then the file name, which is cut off. If it did not run,
    // the result is empty and the comparison fails.
    return tool.readAllStandardOutput().left(64).toStdString();
}

} // namespace

TEST(Sha256, MatchesPublishedDigestsWhateverPiecesItIsFed)
{
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& known : cases) {
        for (const std::size_t piece : {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(1000)}) {
            SCOPED_TRACE(std::to_string(known.text.size()) + " bytes in pieces of " + std::to_string(piece));
            EXPECT_EQ(digestInPieces(known.text, piece), known.digest);
        }
    }
}

// The lengths where the padding and the length field fall around a block's end.
TEST(Sha256, AgreesWithSha256sumAroundBlockEnds)
{
    // Padding takes at least 9 bytes, a marker and an 8-byte length: 55 + 9 fills one block of 64
    // exactly, while 56 needs a second. In the same way 119 fills two blocks and 120 needs a
    // third.
    for (const std::size_t length : {55, 56, 57, 63, 64, 65, 119, 120, 128}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('!' + (i * 31) % 90);
        SCOPED_TRACE(length);
        EXPECT_EQ(digestInPieces(text, 7), sha256sumOf(text));
    }
}

// The library hashes cards file by file and may look at a digest part way: a copy takes the
// digest of what came so far while the original goes on, and a digest once taken stays.
TEST(Sha256, CopiesGoOnFromWhereTheyWereTakenAndTheDigestStays)
{
    // The two parts are 32 and 24 bytes and join to the 56-byte text of the published digest
    // above.
    const std::string first = "abcdbcdecdefdefgefghfghighijhijk";
    const std::string rest = "ijkljklmklmnlmnomnopnopq";
    Sha256 hash;
    hash.add(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    Sha256 partWay = hash;
    hash.add(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    EXPECT_EQ(partWay.hexDigest(), digestInPieces(first, 5));
    EXPECT_EQ(hash.hexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hash.hexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Taking the digest ends the input: a later add must throw and not change the result.
    EXPECT_THROW(hash.add(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()), std::logic_error);

    Sha256 assigned;
    assigned = partWay;
    EXPECT_EQ(assigned.hexDigest(), partWay.hexDigest());
    Sha256 moved = std::move(hash);
    EXPECT_EQ(moved.hexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}
