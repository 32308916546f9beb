/*
 * Writes canvas pages to a PDF with writePdf and reads them back through the pdftotext program, so
 * the checks rest on the finished file: its text, paper sizes, word edges and failures. The tests
 * draw on the fixture's canvas, write a range of its pages, and parse what extracted returns for a
 * pdftotext option.
 */
#include "platform/page_output.h"

#include "core/error.h"
#include "print/page/page_text.h"
#include "support/scripted_prompter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace torvik {
namespace {

using testing::HasSubstr;

struct PdfTest : testing::Test {
    QString extracted(const QString& form) const {
        QProcess reader;
        reader.start("pdftotext", {form, file, "-"});
        EXPECT_TRUE(reader.waitForFinished());
        return reader.readAllStandardOutput();
    }

    QTemporaryDir folder;
    // Built from the folder, which must therefore stay declared before it.
    QString file = folder.filePath("list.pdf");
    Canvas canvas;
    ScriptedPrompter prompter;
};

TEST_F(PdfTest, HoldsTheChosenPagesAsRealTextOnTheirOwnPaper) {
    canvas.print("left out");
    canvas.newPage();
    canvas.print("12-3\xBD");
    canvas.newPage();
    canvas.setPaper({PaperSize::Legal, Orientation::Landscape});
    previewTextFixedPitch(canvas, "HEAVY BENT", {}, 80, 8);
    writePdf(canvas.document(), {2, 3}, file, prompter);

    EXPECT_EQ(extracted("-layout").simplified().toStdString(), "12-3\xC2\xBD HEAVY BENT");
    // In points, 72 to the inch: upright letter is 612 by 792, and legal on its side 14 x 72 =
    // 1008 by 612.
    EXPECT_THAT(extracted("-bbox").toStdString(),
                testing::AllOf(HasSubstr(R"(width="612.000000" height="792.000000")"),
                               HasSubstr(R"(width="1008.000000" height="612.000000")")));

    writePdf(canvas.document(), {.first = 2, .last = 3, .lastPageFirst = true}, file, prompter);
    EXPECT_EQ(extracted("-layout").simplified().toStdString(), "HEAVY BENT 12-3\xC2\xBD");
}

TEST_F(PdfTest, TextEndsWhereTheMetricsSay) {
    const std::string word = "AVWaterfill-1234567890/\xBC";
    for (const PageFont& font :
         {PageFont{"courier", 7.2}, PageFont{"Arial", 4.75}, PageFont{"Arial", 24, true, true}}) {
        canvas.font = font;
        canvas.printAt(1440, 1440, word);
        // Twenty twips make a point, and the text lands 360 twips right of its canvas position: a
        // word printed at 1440 begins at 90 points.
        const double expected = (360 + canvas.position.x) / 20;
        writePdf(canvas.takeDocument(), {1, 1}, file, prompter);
        const QString right = QRegularExpression("xMax=\"([0-9.]+)\"").match(extracted("-bbox")).captured(1);
        EXPECT_NEAR(right.toDouble(), expected, 0.3) << font.name << ' ' << font.size;
    }
}

TEST_F(PdfTest, LeavesNoFileWhenCancelledAndReportsAFailure) {
    canvas.newPage();
    canvas.newPage();
    prompter.cancelProgressAt = 1;
    EXPECT_FALSE(writePdf(canvas.document(), {1, 2}, file, prompter));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // The subfolder is never created, so the file cannot be opened.
    EXPECT_THROW(writePdf(canvas.document(), {1, 2}, folder.filePath("no/list.pdf"), prompter), Error);
}

} // namespace
} // namespace torvik
