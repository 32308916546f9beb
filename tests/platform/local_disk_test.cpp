/*
 * Exercises the disk that maps DOS paths onto a folder of the host, where each drive is a
 * subfolder or link named by its letter. Files are put there directly with Qt, as if by another
 * program, and then reached through the disk, or the other way round. Names must match in any case
 * although the host may tell cases apart. The later tests cover the guard against a second running
 * copy, the drafts left by interrupted writes, and the conversion of text between bytes and
 * QString.
 */
#include "platform/local_disk.h"

#include "core/error.h"
#include "platform/qt_text.h"
#include "platform/single_instance.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

namespace torvik {
namespace {

struct LocalDiskTest : testing::Test {
    /// As another program would.
    void put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(home.filePath(name)).path());
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Hidden files are included so that a leftover draft, whose name starts with a dot, shows up
    // in the comparison.
    QStringList namesIn(const QString& folder) {
        return QDir(home.filePath(folder)).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir home;
    LocalDisk disk{home.path()};
};

TEST_F(LocalDiskTest, NamesMatchInAnyCaseAndKeepTheirSpelling) {
    put("C/Quenra/data/first.txt", "1");
    // Asking before the file exists makes sure that the answer is not remembered: the file put
    // there next must be found.
    EXPECT_FALSE(disk.info("C:\\QUENRA\\DATA\\JOBMAS.TXT"));
    put("C/Quenra/data/JobMas.txt", "old");
    EXPECT_EQ(disk.read("c:\\quenra\\DATA\\jobmas.TXT"), "old");

    // The length is given because the text holds a null, at which a plain literal would end. The
    // replaced file keeps the spelling JobMas.txt, while a new one is named in capitals.
    disk.replace("C:\\QUENRA\\DATA\\JOBMAS.TXT", std::string("n\0w", 3));
    disk.replace("C:\\QUENRA\\DATA\\empty.rel", "");
    EXPECT_EQ(disk.readHead("C:\\QUENRA\\DATA\\JOBMAS.TXT", 2), std::string("n\0", 2));
    EXPECT_EQ(namesIn("C/Quenra/data"), (QStringList{"EMPTY.REL", "first.txt", "JobMas.txt"}));

    const std::vector<FileInfo> listed = disk.list("C:\\QUENRA\\DATA\\*.TXT");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1].name, "JobMas.txt");
    EXPECT_EQ(listed[1].size, 3);
    // A path may also start with a real folder of the host, and the part after it is still matched
    // in any case.
    EXPECT_EQ(disk.read(fromQString(home.filePath("C/Quenra")) + "\\DATA\\FIRST.TXT"), "1") << "a browsed folder";
}

TEST_F(LocalDiskTest, ANameInAnotherEncodingDoesNotSpoilAListing) {
    put("C/1234-1.DET", "");
    const std::string latin1 = home.path().toStdString() + "/C/caf\xE9.DET";
    std::ofstream(latin1).put('x');
    EXPECT_EQ(disk.list("C:\\*.DET").at(0).name, "1234-1.DET");
    std::remove(latin1.c_str()); // Qt cannot name it either
}

TEST_F(LocalDiskTest, NothingLeavesOrMakesADrive) {
    // The file lies beside the folder of drive C, where a path climbing out of the drive would
    // find it.
    put("SECRET", "outside");
    EXPECT_FALSE(disk.info("C:\\..\\SECRET"));
    EXPECT_FALSE(disk.info("C:/../../SECRET"));
    EXPECT_FALSE(disk.driveExists('F'));
    EXPECT_THAT(disk.list("F:\\*.*"), testing::IsEmpty());
    EXPECT_THROW(disk.makeFolder("F:\\QUENRA"), Error);

    put("share/A.TXT", "shared");
    // A link with a lower-case letter serves as drive F, which did not exist until now.
    QFile::link(home.filePath("share"), home.filePath("f"));
    EXPECT_EQ(disk.read("F:\\a.txt"), "shared");
    // The space is that of the drive, so the folder asked about need not exist.
    EXPECT_GT(disk.freeBytes("F:\\not\\there"), 0);
}

TEST_F(LocalDiskTest, OnlyOneCopyGetsALock) {
    LocalDisk other(home.path());
    EXPECT_TRUE(disk.createExclusively("C:\\1234.loc", "first"));
    EXPECT_FALSE(other.createExclusively("C:\\1234.LOC", "second"));
    EXPECT_EQ(other.read("C:\\1234.Loc"), "first");
    disk.remove("C:\\1234.loc");
    // Removing a file that is already gone is no error.
    disk.remove("C:\\1234.loc");
    EXPECT_TRUE(other.createExclusively("C:\\1234.LOC", "second"));
}

TEST_F(LocalDiskTest, ACopyKeepsItsDateAndARenameReplaces) {
    put("C/a.det", "bars");
    QFile source(home.filePath("C/a.det"));
    // Append opens the file for the change of its date without emptying it.
    ASSERT_TRUE(source.open(QIODevice::Append));
    source.setFileTime({QDate(2020, 5, 6), QTime(7, 8, 9)}, QFileDevice::FileModificationTime);
    disk.makeFolder("C:\\x\\y\\");
    disk.copy("C:\\A.DET", "C:\\X\\Y\\b.det");
    EXPECT_EQ(disk.info("C:\\X\\Y\\B.DET")->modified, (DateTime{2020, 5, 6, 7, 8, 9}));

    put("C/c.det", "other");
    disk.rename("C:\\A.DET", "C:\\C.DET");
    // The renamed file takes the place of c.det and also its spelling.
    EXPECT_EQ(namesIn("C"), QStringList{"c.det"});
    EXPECT_EQ(disk.read("C:\\C.DET"), "bars");
}

TEST_F(LocalDiskTest, AFailureNamesTheFile) {
    disk.makeFolder("C:\\TAKEN");
    const auto names = [](const char* path) { return testing::ThrowsMessage<Error>(testing::HasSubstr(path)); };
    EXPECT_THAT([&] { disk.read("C:\\NONE.TXT"); }, names("C:\\NONE.TXT"));
    EXPECT_THAT([&] { disk.replace("C:\\NO\\A.TXT", "x"); }, names("C:\\NO\\A.TXT"));
    EXPECT_THAT([&] { disk.replace("C:\\TAKEN", "x"); }, names("C:\\TAKEN"));
    // TAKEN is a folder and is not listed here. An empty result means that the failed writes left
    // no draft behind.
    EXPECT_EQ(namesIn("C"), QStringList{});
}

TEST_F(LocalDiskTest, ASecondCopyIsNoticedButACrashedOneIsNot) {
    QString lockName;
    QByteArray lockText;
    {
        const SingleInstance first(home.path());
        EXPECT_FALSE(first.anotherIsRunning());
        EXPECT_TRUE(SingleInstance(home.path()).anotherIsRunning());
        EXPECT_FALSE(SingleInstance(home.filePath("other")).anotherIsRunning());
        lockName = namesIn("").at(0);
        QFile lock(home.filePath(lockName));
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        lockText = lock.readAll();
    }
    // The lock is put back with another process number in its first line and the rest unchanged,
    // as a crashed copy would leave it. Its mere presence must not count as a running copy.
    put(lockName, "2147483600" + lockText.mid(lockText.indexOf('\n')));
    EXPECT_FALSE(SingleInstance(home.path()).anotherIsRunning());
}

// What a killed write leaves beside a drawing goes the first time its folder is read from, as when the drawing is only
// opened, and a file of the user's with a like name stays.
TEST_F(LocalDiskTest, ADraftLeftByAKillGoesWhenItsFolderIsFirstRead) {
    put("C/QUENRA/DATA/CADDWGS/1234-1.DXF", "drawing");
    put("C/QUENRA/DATA/CADDWGS/.torvik-0123abcd.draft", "half a drawing");
    put("C/QUENRA/DATA/CADDWGS/torvik-notes.draft", "the user's");
    EXPECT_EQ(disk.read("C:\\QUENRA\\DATA\\CADDWGS\\1234-1.DXF"), "drawing");
    EXPECT_EQ(namesIn("C/QUENRA/DATA/CADDWGS"), (QStringList{"1234-1.DXF", "torvik-notes.draft"}));
}

// A folder that nothing reads keeps its drafts until its tree is swept, as start-up sweeps the data folders.
TEST_F(LocalDiskTest, ASweepOfAFolderTakesTheDraftsOfEveryFolderUnderIt) {
    for (const char* folder : {"C/QUENRA/DATA", "C/QUENRA/DATA/REL", "C/QUENRA/DATA/JOBTRACKER/PDFTAGS"}) {
        put(QString(folder) + "/.torvik-0123abcd.draft", "half a file");
        put(QString(folder) + "/torvik-notes.draft", "the user's");
    }
    // This draft lies beside the swept tree, not in it, and has to survive.
    put("C/QUENRA/SYSTEM/.torvik-4567.draft", "outside the folder swept");
    disk.sweepDraftsUnder("C:\\QUENRA\\DATA\\");
    for (const char* folder : {"C/QUENRA/DATA", "C/QUENRA/DATA/REL", "C/QUENRA/DATA/JOBTRACKER/PDFTAGS"})
        EXPECT_EQ(namesIn(folder), QStringList{"torvik-notes.draft"}) << folder;
    EXPECT_EQ(namesIn("C/QUENRA/SYSTEM"), QStringList{".torvik-4567.draft"});
    // A drive that does not exist is passed over without an error.
    disk.sweepDraftsUnder("Q:\\NOWHERE\\");
}

TEST(QtText, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
    EXPECT_EQ(fromQString(toQString(bytes)), bytes);
    // The bytes are read as Windows-1252, where 80 is the euro sign.
    EXPECT_EQ(toQString("\xBD\x80\x9F"), QString::fromUtf16(u"\u00BD\u20AC\u0178"));
    // A character without a byte of its own becomes one question mark, even the second one here,
    // which takes two UTF-16 units.
    EXPECT_EQ(fromQString(QString::fromUtf16(u"\u03A9\U0001F600")), "??");
}

} // namespace
} // namespace torvik
