// The viewer started from the command line on each kind of picture a user
// may name, fitted (Best Fit under Zoom Lock on Start) or at 100 %, in a
// normal or a maximised window: the window comes up with the picture's title,
// shows the picture and stays up. A fitted JPEG in a normal window is decoded
// and reduced on a worker while the window toolkit is still being started.
#include "e2e_support.h"
#include "platform/picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace lumivex::e2e;
using namespace lumivex::platform;

namespace {

enum class Zoom { Fitted, Own };
enum class Window { Normal, Maximised };

// Every picture is two colours side by side, left half and right half, of
// values no part of the window's own drawing has; the picture is found on
// screen as two solid blocks of these colours that meet.
struct PictureKind {
    const char *name;
    const char *file;
    QSize shown; // as the window shows it at 100 %
    QColor left;
    QColor right;
    int tolerance; // per channel: a JPEG's loss
    std::function<QByteArray(const PictureKind &)> bytes;
};

// The picture `size` large, its left half `left` and its right half `right`.
QImage twoHalves(QSize size, QColor left, QColor right, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

const QSize photo(800, 600);

// CMYK as libjpeg stores it for Adobe's writers: 255 is no ink. Qt's reader
// shows a sample (c, m, y, k) as (c·k, m·k, y·k) / 255.
QColor cmykShown(int c, int m, int y, int k)
{
    return QColor(c * k / 255, m * k / 255, y * k / 255);
}

const PictureKind kinds[] = {
    {"GreyJpeg", "a grey.jpg", photo, QColor(40, 40, 40), QColor(200, 200, 200), 10,
     [](const PictureKind &kind) { return libjpegOf(twoHalves(kind.shown, kind.left, kind.right), 0, true); }},
    {"CmykJpeg", "b cmyk.jpg", photo, cmykShown(0, 255, 255, 255), cmykShown(255, 0, 255, 255), 12,
     [](const PictureKind &kind) {
         LibjpegSettings settings;
         settings.components = 4;
         settings.space = JCS_CMYK;
         const int width = kind.shown.width();
         // Left half cyan ink only, right half magenta ink only.
         return libjpegFile(kind.shown, settings, [width](int, JSAMPLE *row) {
             for (int x = 0; x < width; ++x) {
                 const bool left = x < width / 2;
                 row[size_t(x) * 4 + 0] = left ? 0 : 255;
                 row[size_t(x) * 4 + 1] = left ? 255 : 0;
                 row[size_t(x) * 4 + 2] = 255;
                 row[size_t(x) * 4 + 3] = 255;
             }
         });
     }},
    {"ProgressiveJpeg", "c progressive.jpg", photo, QColor(250, 0, 250), QColor(0, 90, 250), 12,
     [](const PictureKind &kind) { return jpegOf(twoHalves(kind.shown, kind.left, kind.right), 95, true); }},
    // Stored on its side with its left half at the bottom, turned upright by
    // its EXIF orientation (6: a quarter turn clockwise): shown portrait,
    // the left half on the left only when the turn is made.
    {"ExifTurnedJpeg", "d turned.jpg", photo.transposed(), QColor(70, 70, 70), QColor(170, 170, 170), 10,
     [](const PictureKind &kind) {
         const QImage upright = twoHalves(kind.shown, kind.left, kind.right);
         return withExifOrientation(libjpegOf(upright.transformed(QTransform().rotate(-90)), 0, true), 6);
     }},
    {"SixteenBitPng", "e deep.png", photo, QColor(40, 160, 40), QColor(160, 40, 160), 2,
     [](const PictureKind &kind) {
         return encoded(twoHalves(kind.shown, kind.left, kind.right, QImage::Format_RGBX64), "png");
     }},
    {"PalettedPng", "f paletted.png", photo, QColor(200, 60, 20), QColor(20, 60, 200), 2,
     [](const PictureKind &kind) {
         return encoded(twoHalves(kind.shown, kind.left, kind.right, QImage::Format_Indexed8), "png");
     }},
    // The test GIFs' palette: 0 red, 1 blue.
    {"Gif", "g picture.gif", photo, QColor(255, 0, 0), QColor(0, 0, 255), 2,
     [](const PictureKind &kind) {
         const int width = kind.shown.width();
         return gif(kind.shown, kind.shown, {[width](int x, int) { return x < width / 2 ? 0 : 1; }});
     }},
    {"Icon", "h picture.ico", QSize(256, 256), QColor(30, 60, 220), QColor(220, 200, 30), 2,
     [](const PictureKind &kind) {
         return icon({twoHalves(kind.shown, kind.left, kind.right, QImage::Format_ARGB32)});
     }},
    {"Bmp", "i picture.bmp", photo, QColor(220, 200, 30), QColor(30, 160, 160), 2,
     [](const PictureKind &kind) { return encoded(twoHalves(kind.shown, kind.left, kind.right), "bmp"); }},
};

// The pictures, written once into one folder for every start.
class PictureKindsFolder {
public:
    static PictureKindsFolder &get()
    {
        static PictureKindsFolder folder;
        return folder;
    }
    QString path(const PictureKind &kind) const { return m_root.filePath(QLatin1String(kind.file)); }
    // "n of N" as the file list counts it, "Not listed" for a kind the file
    // list's pattern leaves out (none now: every kind here is one of its image
    // files).
    QString position(const PictureKind &kind) const
    {
        const qsizetype index = m_listed.indexOf(QLatin1String(kind.file));
        return index < 0 ? QStringLiteral("Not listed")
                         : QStringLiteral("%1 of %2").arg(index + 1).arg(m_listed.size());
    }
    bool valid() const { return m_written; }

private:
    PictureKindsFolder()
    {
        m_written = m_root.isValid();
        for (const PictureKind &kind : kinds) {
            const QByteArray bytes = kind.bytes(kind);
            QFile file(path(kind));
            m_written = m_written && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            m_listed.append(QLatin1String(kind.file));
        }
        // Names in lower case letters and blanks: sorted as the list sorts.
        m_listed.sort();
    }
    QTemporaryDir m_root;
    QStringList m_listed;
    bool m_written = false;
};

struct Start {
    const PictureKind *kind;
    Zoom zoom;
    Window window;
};

std::string startName(const ::testing::TestParamInfo<Start> &info)
{
    return std::string(info.param.kind->name) + (info.param.zoom == Zoom::Fitted ? "Fitted" : "At100")
           + (info.param.window == Window::Normal ? "Normal" : "Maximised");
}

// Every kind fitted and at 100 %, in a normal and in a maximised window.
std::vector<Start> starts()
{
    std::vector<Start> made;
    for (const Window window : {Window::Normal, Window::Maximised})
        for (const PictureKind &kind : kinds)
            for (const Zoom zoom : {Zoom::Fitted, Zoom::Own})
                made.push_back({&kind, zoom, window});
    return made;
}

// ctest names a row by its test name alone.
void PrintTo(const Start &start, std::ostream *out)
{
    *out << start.kind->file;
}

// Whether the window asks the window system to be maximised.
bool asksToBeMaximised(const QString &window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    };
    const xcb_atom_t horizontal = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window.toUInt(), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    bool across = false, down = false;
    if (reply) {
        const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            across = across || states[i] == horizontal;
            down = down || states[i] == vertical;
        }
        free(reply);
    }
    xcb_disconnect(connection);
    return across && down;
}

// The bounding box of the pixels of `colour` inside `area` that lie in a
// solid block of that colour at least `side` pixels across both ways: text,
// frames and lines of the window's own drawing never make one.
QRect findBlock(const QImage &screen, QColor colour, QRect area, int tolerance, int side = 12)
{
    area &= screen.rect();
    const int w = area.width(), h = area.height();
    if (w <= 0 || h <= 0)
        return {};
    std::vector<unsigned char> match(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            match[size_t(y) * w + x] = std::abs(qRed(p) - colour.red()) <= tolerance
                                       && std::abs(qGreen(p) - colour.green()) <= tolerance
                                       && std::abs(qBlue(p) - colour.blue()) <= tolerance;
        }
    }
    // Length of the run through each pixel, across and down.
    std::vector<int> across(match.size()), down(match.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            int end = x;
            while (end < w && match[size_t(y) * w + end])
                ++end;
            for (int i = x; i < end; ++i)
                across[size_t(y) * w + i] = end - x;
            x = end == x ? x + 1 : end;
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h;) {
            int end = y;
            while (end < h && match[size_t(end) * w + x])
                ++end;
            for (int i = y; i < end; ++i)
                down[size_t(i) * w + x] = end - y;
            y = end == y ? y + 1 : end;
        }
    }
    QRect box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (across[size_t(y) * w + x] >= side && down[size_t(y) * w + x] >= side)
                box |= QRect(area.left() + x, area.top() + y, 1, 1);
    return box;
}

struct Seen {
    QRect left, right;
    QRect whole() const { return left | right; }
};

std::string describeSeen(const Seen &seen)
{
    return "left half at " + describe(seen.left) + ", right half at " + describe(seen.right);
}

bool near(int a, int b, int by) { return std::abs(a - b) <= by; }

// The two halves side by side, each about half of `size`.
bool showsHalves(const Seen &seen, QSize size)
{
    const QRect whole = seen.whole();
    return !seen.left.isEmpty() && !seen.right.isEmpty() && near(seen.left.right() + 1, seen.right.left(), 4)
           && near(seen.left.top(), seen.right.top(), 2) && near(seen.left.bottom(), seen.right.bottom(), 2)
           && near(whole.width(), size.width(), 3) && near(whole.height(), size.height(), 3)
           && near(seen.left.width(), seen.right.width(), 6);
}

class StartPictureKindsEndToEnd : public ::testing::TestWithParam<Start> {};

TEST_P(StartPictureKindsEndToEnd, TheWindowShowsThePictureAndStaysUp)
{
    const Start start = GetParam();
    const PictureKind &kind = *start.kind;
    const PictureKindsFolder &pictures = PictureKindsFolder::get();
    ASSERT_TRUE(pictures.valid());
    const QString path = pictures.path(kind);

    // A normal window of 700 x 360 client pixels fits a picture 338 rows
    // high beside the open bar (563 columns wide at most); one of 1100 x 900
    // shows any of them whole at 100 %.
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    const QString config = programFolder.path();
    const QSize client = start.zoom == Zoom::Fitted ? QSize(700, 360) : QSize(1100, 900);
    ASSERT_TRUE(writeSettingsItems(config + QStringLiteral("/position.ini"),
                                   {start.window == Window::Normal ? QStringLiteral(" 0 ") : QStringLiteral(" 2 "),
                                    QStringLiteral(" %1 ").arg(115 + 15 * client.width()),
                                    QStringLiteral(" %1 ").arg(685 + 15 * client.height()), QStringLiteral(" 750 "),
                                    QStringLiteral(" 750 ")}));
    QStringList options(30);
    options[8] = start.zoom == Zoom::Fitted ? QStringLiteral("bestfit") : QStringLiteral("todo");
    options[16] = start.zoom == Zoom::Fitted ? QStringLiteral("1") : QStringLiteral("0");
    ASSERT_TRUE(writeSettingsItems(config + QStringLiteral("/options.ini"), options));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({path})) << "no window came up";
    EXPECT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + path + QStringLiteral("] ")
                                        + pictures.position(kind),
                                    30000))
        << viewer.title().toStdString();

    if (start.window == Window::Maximised)
        EXPECT_TRUE(asksToBeMaximised(viewer.window()));

    const double ownRatio = double(kind.shown.width()) / kind.shown.height();
    std::function<bool(const Seen &)> expected;
    std::string what;
    if (start.window == Window::Normal && start.zoom == Zoom::Own) {
        what = "at its own size";
        expected = [&](const Seen &seen) { return showsHalves(seen, kind.shown); };
    } else if (start.window == Window::Normal) {
        // Fitted to the image area's 338 rows.
        what = "fitted to 338 rows";
        const QSize fitted(int(std::lround(338 * ownRatio)), 338);
        expected = [=](const Seen &seen) { return showsHalves(seen, fitted); };
    } else if (start.zoom == Zoom::Fitted) {
        // Xvfb runs no window manager: the window asks to be maximised and
        // keeps the size it has. Fitted, the picture is drawn whole in its
        // own proportions.
        what = "whole in the maximised window";
        expected = [=](const Seen &seen) {
            const QRect whole = seen.whole();
            return whole.height() >= 200
                   && showsHalves(seen, QSize(int(std::lround(whole.height() * ownRatio)), whole.height()));
        };
    } else {
        // At 100 % the picture keeps its own size, centred on the image
        // area, and a picture larger than the area hangs over its edges:
        // each half shows as much of itself as fits between the seam in the
        // middle and the window's right edge, never scaled into the area.
        what = "at its own size, centred, in the maximised window";
        expected = [=, &viewer](const Seen &seen) {
            if (seen.left.isEmpty() || seen.right.isEmpty())
                return false;
            const QRect window = viewer.geometry();
            const int seam = seen.right.left();
            const int half = std::min(kind.shown.width() / 2, window.right() + 1 - seam);
            const bool hangsBelow = near(seen.left.bottom(), window.bottom(), 2);
            return near(seen.left.right() + 1, seam, 4) && near(seen.left.width(), half, 3)
                   && near(seen.right.width(), half, 3) && near(seen.left.top(), seen.right.top(), 2)
                   && near(seen.left.bottom(), seen.right.bottom(), 2)
                   && (near(seen.left.height(), kind.shown.height(), 3)
                       || (hangsBelow && seen.left.height() < kind.shown.height()));
        };
    }
    Seen seen;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QImage screen = grabScreen();
            const QRect window = viewer.geometry();
            seen = {findBlock(screen, kind.left, window, kind.tolerance),
                    findBlock(screen, kind.right, window, kind.tolerance)};
            return expected(seen) || viewer.process.state() != QProcess::Running;
        },
        30000);
    EXPECT_TRUE(shown) << "picture not shown " << what << ": " << describeSeen(seen) << ", window at "
                       << describe(viewer.geometry());
    EXPECT_TRUE(expected(seen)) << "picture not shown " << what << ": " << describeSeen(seen);

    // Still up after the picture has shown, and it ends as a closed window
    // does.
    ASSERT_EQ(viewer.process.state(), QProcess::Running)
        << "exit status " << viewer.process.exitStatus() << ", code " << viewer.process.exitCode();
    EXPECT_TRUE(viewer.close());
    ASSERT_TRUE(viewer.waitForExit());
    EXPECT_EQ(viewer.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(PictureKinds, StartPictureKindsEndToEnd, ::testing::ValuesIn(starts()), startName);

} // namespace
