/*
 * Checks that a printed page leaves out the turf and shows the grid as dots, while the screen
 * keeps the turf and draws grey lines. The first test prints through PrintTo into a PDF, whose
 * streams PdfContent unpacks and PdfColours turns into a list of colours. The second paints into
 * images with OnPrint and OnDraw and looks at single pixels. The mapping depends on the view's
 * printing, drawWidth and drawHeight, so the tests set these by hand where they call OnDraw or
 * FieldToLogical directly.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "editor/doc.h"
#include "editor/mainframe.h"
#include "editor/view.h"
#include "tests/common/temp_dir.h"
#include "tests/editor/editor_fixture.h"

namespace {

// The text of every content stream of a PDF that Qt wrote, inflated.
QByteArray PdfContent(const QByteArray& pdf) {
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // The data starts after the six letters of "stream" and a line break; the word without a
        // line break after it is ordinary text and is skipped.
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        else {
            at = begin;
            continue;
        }
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        QByteArray raw = pdf.mid(begin, end - begin);
        // qUncompress wants the unpacked size as four big-endian bytes ahead of the zlib data. The
        // PDF does not store it that way, so a guess of 1 << 20 goes in, as the bytes 0, 16, 0, 0.
        QByteArray sized(4, '\0');
        const quint32 guess = 1u << 20;
        sized[0] = char(guess >> 24);
        sized[1] = char(guess >> 16);
        sized[2] = char(guess >> 8);
        sized[3] = char(guess);
        // Searching backwards finds the header of the object that owns this stream, so a filter
        // named in another object is not taken for this one's.
        const qsizetype dict = pdf.lastIndexOf(" obj", at);
        const bool flate = dict >= 0 && pdf.mid(dict, at - dict).contains("FlateDecode");
        all += flate ? qUncompress(sized + raw) : raw;
        // The line break keeps the last token of one stream from running into the first of the
        // next.
        all += '\n';
        // Steps over the nine letters of "endstream", whose tail would otherwise match as a new
        // stream.
        at = end + 9;
    }
    return all;
}

// Fill and stroke colours set in a content stream, as 0-255 triples.
QList<QColor> PdfColours(const QByteArray& content) {
    QList<QColor> out;
    // Lower-case operators set the fill colour and upper-case ones the stroke. Components run from
    // 0 to 1, so 0.2588 becomes 66.
    static const QRegularExpression op(QStringLiteral("([0-9.]+) ([0-9.]+) ([0-9.]+) (rg|RG|scn|SCN)\\b"));
    auto it = op.globalMatch(QString::fromLatin1(content));
    while (it.hasNext()) {
        auto m = it.next();
        out << QColor(qRound(m.captured(1).toDouble() * 255), qRound(m.captured(2).toDouble() * 255),
                      qRound(m.captured(3).toDouble() * 255));
    }
    return out;
}

// Green must lead both other channels by more than 10. The turf colour (66, 92, 71) passes, as 92
// is above 76 and 81; greys and black fail.
bool IsTurfGreen(QColor c) { return c.green() > c.red() + 10 && c.green() > c.blue() + 10; }

TEST(Printing, PdfPageHasNoTurfAndBlackInk) {
    edtest::EnsureApp();
    gmtest::TempDir dir;
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    auto play = edtest::MakePlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    // A short zone point makes the screen shade the turf to 70 percent, so the page has a second
    // green to leave out.
    play->players[3].route.insert(play->players[3].route.begin() + 1, {-100, 0, ACT_ZONE_SHORT, 3});
    doc.SetPlay(std::move(play));
    CMainFrame frame(&doc);
    frame.view()->gridShown = 1;

    const QString pdf_path = QString::fromStdString((dir.path() / "page.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_path);
    frame.view()->PrintTo(printer);
    EXPECT_EQ(frame.view()->printing, 0);
    EXPECT_EQ(frame.view()->drawWidth, 0);  // the screen's drawing size comes back

    QFile f(pdf_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QList<QColor> colours = PdfColours(PdfContent(pdf));
    ASSERT_FALSE(colours.isEmpty());
    for (const QColor& c : colours) EXPECT_FALSE(IsTurfGreen(c)) << c.name().toStdString();
    EXPECT_TRUE(colours.contains(QColor(0, 0, 0)));

    // The same reading of the screen's drawing finds the turf, so the check above can fail.
    const QString screen_path = QString::fromStdString((dir.path() / "screen.pdf").string());
    QPrinter screen(QPrinter::HighResolution);
    screen.setOutputFormat(QPrinter::PdfFormat);
    screen.setOutputFileName(screen_path);
    {
        // The inner block ends the painter before the file is read, because the PDF is only
        // completed then.
        QPainter p(&screen);
        frame.view()->drawWidth = 450;
        frame.view()->drawHeight = 900;
        frame.view()->OnDraw(p, screen.resolution() / 100.0, screen.resolution() / 100.0, QPoint(0, 0));
    }
    QFile g(screen_path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QList<QColor> screen_colours = PdfColours(PdfContent(g.readAll()));
    EXPECT_TRUE(screen_colours.contains(QColor(66, 92, 71)));
    // Integer division gives (46, 64, 49), the shaded band.
    EXPECT_TRUE(screen_colours.contains(QColor(66 * 70 / 100, 92 * 70 / 100, 71 * 70 / 100)));
}

TEST(Printing, GridComesOutAsDotsOnPaperAndLinesOnScreen) {
    edtest::EnsureApp();
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    CChalkwright2View view(&doc);
    view.gridShown = 1;
    view.gridSnap = 6;

    // The printed page at 100 dots per inch: one dot per logical unit.
    QImage page(700, 1150, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        view.OnPrint(p, 100.0);
    }
    // Maps a field point with the same settings a printed page uses, then puts them back so the
    // next drawing is not affected. Logical y grows upwards and is negative on the page, hence the
    // minus sign.
    auto pixel = [&](int fx, int fy) {
        view.printing = 1;
        view.drawWidth = 450;
        view.drawHeight = 900;
        const QPoint l = view.FieldToLogical(fx, fy);
        view.printing = 0;
        view.drawWidth = 0;
        view.drawHeight = 0;
        return page.pixelColor(l.x(), -l.y());
    };
    int greens = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) greens += IsTurfGreen(page.pixelColor(x, y));
    EXPECT_EQ(greens, 0);
    EXPECT_EQ(pixel(-402, 0), QColor(Qt::black));  // a grid point
    EXPECT_EQ(pixel(-402, 6), QColor(Qt::black));
    // With a grid step of 6, -402 is 67 steps from midfield, while -405 and 3 both fall halfway
    // between steps.
    EXPECT_EQ(pixel(-405, 3), QColor(Qt::white));  // between grid points: paper
    EXPECT_EQ(pixel(-402, 3), QColor(Qt::white));  // on a grid row between dots: no line

    // On screen the same grid is drawn as grey lines.
    view.drawWidth = 601;
    view.drawHeight = 1201;
    QImage screen(601, 1201, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        view.OnDraw(p, 1.0, 1.0, QPoint(0, 0));
    }
    // This is field point (-402, 3), the same spot that has to be white on paper.
    EXPECT_EQ(screen.pixelColor(300 - 3, -402 + 600), QColor(63, 63, 63));
}

}  // namespace
