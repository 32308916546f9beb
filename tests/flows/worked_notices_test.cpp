#include "core/shop.h"
#include "core/text/text.h"
#include "support/qt/running_program.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// The one-time notices, worked out by hand from their rules: a notice comes when its marker file is missing, the
// marker is written first, and the notice never comes again on that computer.
namespace torvik {
namespace {

class WorkedNotices : public RunningProgram {
protected:
    /// The file of that path under the home, whatever the case of its folders and name.
    QString fileOf(const QString& folder, const QString& name) {
        QDirIterator files(home.filePath(folder), QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0) return path;
        }
        return {};
    }
    void startsAgainWithout(const QString& folder, const QString& marker) {
        ASSERT_TRUE(window().close());
        ASSERT_TRUE(QFile::remove(fileOf(folder, marker)));
        start();
    }
    std::string text(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

// Only mx6, which lies in the misc folder, missing: its notice alone, with its own title and the information icon;
// the marker holds "text" again, and the next start shows nothing.
TEST_F(WorkedNotices, AMissingMarkerShowsItsNoticeOnce) {
    start();
    dialogs.expect("BEFORE you click okay, first READ this CAREFULLY!", [](QDialog& notice) {
        EXPECT_TRUE(contains(shownText(notice), "FPad Spread Footing (footing pad) function code."))
            << shownText(notice);
        notice.accept();
    });
    startsAgainWithout("C/QUENRA/SYSTEM/MISC", "mx6");
    EXPECT_EQ(text(fileOf("C/QUENRA/SYSTEM/MISC", "mx6")), "text\r\n");
    ASSERT_TRUE(window().close());
    start();
}

// The first notice answered No: preference line 36 stays as it was, and the marker keeps the question away.
TEST_F(WorkedNotices, TheJobFolderQuestionAnsweredNoChangesNothing) {
    start();
    const std::string before = text(fileOf("C/QUENRA/SYSTEM", "PARMSCAD.TXT"));
    dialogs.type("Would you like to implement this feature now", "n");
    startsAgainWithout("C/QUENRA/SYSTEM/ACAD", "mx1");
    EXPECT_FALSE(shop().cad.jobSubfolders);
    EXPECT_EQ(text(fileOf("C/QUENRA/SYSTEM", "PARMSCAD.TXT")), before);
    ASSERT_TRUE(window().close());
    start();
}

// Yes and Yes: column 41 of preference line 36 becomes "Y", which holds at once; a drawing whose name has a dash
// and a job number before it is copied into that job's folder under the drawing folder, and one without a dash is
// not. Both originals stay.
TEST_F(WorkedNotices, TheJobFolderQuestionAnsweredYesCopiesTheReleaseDrawings) {
    start();
    const QString drawings = home.filePath("C/QUENRA/DATA/CADDWGS");
    ASSERT_TRUE(QDir().mkpath(drawings));
    for (const char* name : {"6789-02.DXF", "PLAN.DXF"}) {
        QFile file(drawings + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    dialogs.type("Would you like to implement this feature now", "y")
        .type("has been set to Y for you", "{Enter}")
        .type("create job folders and move dwg files now", "y");
    startsAgainWithout("C/QUENRA/SYSTEM/ACAD", "mx1");
    EXPECT_TRUE(shop().cad.jobSubfolders);
    const std::string preferences = text(fileOf("C/QUENRA/SYSTEM", "PARMSCAD.TXT"));
    const std::vector<std::string> lines = split(preferences, '\n');
    ASSERT_GE(lines.size(), 36U);
    ASSERT_GE(lines[35].size(), 41U);
    EXPECT_EQ(lines[35][40], 'Y') << lines[35];
    EXPECT_EQ(text(drawings + "/6789/6789-02.DXF"), "6789-02.DXF");
    EXPECT_TRUE(QFile::exists(drawings + "/6789-02.DXF"));
    EXPECT_TRUE(QFile::exists(drawings + "/PLAN.DXF"));
    const QStringList folders = QDir(drawings).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(folders.contains("6789")) << folders.join(' ').toStdString();
    EXPECT_FALSE(folders.contains("PLAN", Qt::CaseInsensitive)) << "a name without a dash has no job";
}

} // namespace
} // namespace torvik
