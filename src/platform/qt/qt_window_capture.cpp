#include "qt_window_capture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRect>
#include <QScreen>
#include <QUrl>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace lumivex::platform {

namespace {

const QString notOnThisDesktop =
    QStringLiteral("This desktop does not let a program capture the windows of other programs. "
                   "Use the desktop's own screenshot tool instead.");
const QString noActiveWindow = QStringLiteral("No active window was found to capture.");
const QString grabFailed = QStringLiteral("The active window could not be captured.");
const QString captureCancelled = QStringLiteral("No window was captured: the capture was cancelled.");

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

/// A connection of its own to the display Qt uses.
class Connection {
public:
    Connection()
    {
        const QByteArray display = qgetenv("DISPLAY");
        const char *name = display.isEmpty() ? nullptr : display.constData();
        m_connection = xcb_connect(name, &m_screenNumber);
    }
    ~Connection() { xcb_disconnect(m_connection); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_connection_t *get() const { return m_connection; }

    xcb_window_t root() const
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        return screens.rem ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
    }

    xcb_atom_t atom(const char *name) const
    {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    /// The 32-bit values of a property of `window`.
    QList<quint32> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        QList<quint32> values;
        if (name == XCB_ATOM_NONE)
            return values;
        const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 16), nullptr));
        if (!reply || reply->format != 32)
            return values;
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i)
            values.append(data[i]);
        return values;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
};

/// The window the user works in: the window manager's choice; without a
/// window manager that keeps one, the keyboard focus, else the window under
/// the pointer.
xcb_window_t activeWindow(const Connection &x, xcb_window_t root)
{
    const QList<quint32> active = x.property(root, x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!active.isEmpty() && active.first() != XCB_WINDOW_NONE)
        return active.first();
    const ReplyPointer<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    if (focus && focus->focus != XCB_WINDOW_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
        focus->focus != root)
        return focus->focus;
    const ReplyPointer<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), root), nullptr));
    return pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
}

/// The top-level window holding `window`: the child of the root it lies in,
/// which is the window manager's frame (title bar and borders included)
/// where the window manager puts one around it.
xcb_window_t topLevelOf(const Connection &x, xcb_window_t window, xcb_window_t root)
{
    for (int depth = 0; depth < 64; ++depth) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

/// The window's outer rectangle on the root window, border included; a
/// window manager that draws its frame without a window of its own names
/// the frame's widths in _NET_FRAME_EXTENTS.
QRect outerRectangle(const Connection &x, xcb_window_t window, xcb_window_t root)
{
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
    if (!geometry)
        return {};
    const ReplyPointer<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), window, root, 0, 0), nullptr));
    if (!place)
        return {};
    const int border = geometry->border_width;
    QRect rectangle(place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
                    geometry->height + 2 * border);
    const QList<quint32> extents = x.property(window, x.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() == 4) // left, right, top, bottom
        rectangle.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return rectangle;
}

// ---------------------------------------------------------------- Wayland

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

/// The answer to one request of the desktop's portal: its Response signal,
/// or the portal leaving the bus before it answers.
class PortalAnswer final : public QObject {
    Q_OBJECT
public:
    explicit PortalAnswer(QDBusConnection bus) : m_bus(std::move(bus)), m_portalWatcher(portalService, m_bus)
    {
        m_portalWatcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&m_portalWatcher, &QDBusServiceWatcher::serviceUnregistered, &m_loop, [this] { m_loop.quit(); });
    }
    ~PortalAnswer() override
    {
        for (const QString &path : std::as_const(m_paths))
            m_bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                             SLOT(respond(uint, QVariantMap)));
    }
    PortalAnswer(const PortalAnswer &) = delete;
    PortalAnswer &operator=(const PortalAnswer &) = delete;

    /// Listens for the answer at the request object `path`.
    bool listen(const QString &path)
    {
        if (m_paths.contains(path))
            return true;
        m_paths.append(path);
        return m_bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                             SLOT(respond(uint, QVariantMap)));
    }

    /// Waits for the answer, the windows going on drawing meanwhile; false
    /// when the portal went away without one.
    bool wait()
    {
        if (!m_answered)
            m_loop.exec();
        return m_answered;
    }

    uint code = 2;
    QVariantMap results;

private slots:
    void respond(uint response, const QVariantMap &answer)
    {
        code = response;
        results = answer;
        m_answered = true;
        m_loop.quit();
    }

private:
    QDBusConnection m_bus;
    QDBusServiceWatcher m_portalWatcher;
    QEventLoop m_loop;
    QStringList m_paths;
    bool m_answered = false;
};

/// A Wayland compositor shows a client no other client's pixels: the
/// desktop's screenshot portal (org.freedesktop.portal.Screenshot) asks the
/// user which window to take and hands the picture back as a file.
WindowPicture captureThroughPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {{}, notOnThisDesktop};
    // The request's object path follows from the connection's name and the
    // token: its answer is listened for before the call, so that none is
    // missed.
    const QString token = QStringLiteral("lumivex%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    PortalAnswer answer(bus);
    answer.listen(portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() // no parent window the portal could use
         << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), true}};
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {{}, notOnThisDesktop};
    // An older portal names a request path of its own.
    const QString requestPath = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (!requestPath.isEmpty())
        answer.listen(requestPath);
    if (!answer.wait())
        return {{}, notOnThisDesktop};
    if (answer.code == 1)
        return {{}, captureCancelled};
    const QUrl uri(answer.results.value(QStringLiteral("uri")).toString());
    const QImage picture(uri.toLocalFile());
    if (answer.code != 0 || !uri.isLocalFile() || picture.isNull())
        return {{}, grabFailed};
    return {picture.convertToFormat(QImage::Format_RGB32), QString()};
}

} // namespace

WindowPicture QtWindowCapture::captureActiveWindow()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return captureThroughPortal();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {{}, notOnThisDesktop};
    const Connection x;
    if (!x.ok())
        return {{}, notOnThisDesktop};
    const xcb_window_t root = x.root();
    const xcb_window_t active = activeWindow(x, root);
    if (active == XCB_WINDOW_NONE)
        return {{}, noActiveWindow};
    const xcb_window_t topLevel = topLevelOf(x, active, root);
    // Only the part on the screen can be grabbed.
    const QRect outer =
        topLevel == XCB_WINDOW_NONE ? QRect() : outerRectangle(x, topLevel, root) & outerRectangle(x, root, root);
    if (outer.isEmpty())
        return {{}, grabFailed};

    // Grabbed from the root window: what shows on the screen there, frame,
    // overlapping windows and all. The screens share one root; Qt counts its
    // coordinates in device-independent pixels.
    QScreen *screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {{}, grabFailed};
    const qreal ratio = screen->devicePixelRatio();
    const QRect onScreen(QPoint(qRound(outer.x() / ratio), qRound(outer.y() / ratio)),
                         QSize(qRound(outer.width() / ratio), qRound(outer.height() / ratio)));
    const QImage picture =
        screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()).toImage();
    if (picture.isNull())
        return {{}, grabFailed};
    return {picture.convertToFormat(QImage::Format_RGB32), QString()};
}

} // namespace lumivex::platform

#include "qt_window_capture.moc"
