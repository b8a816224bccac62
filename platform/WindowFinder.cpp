/*
 * Looks for a top-level window by exact title over Qt's X11 connection, and tracks one detached
 * child process. WindowFinder() returns the installed finder, by default a static instance that
 * tests can replace. CX11Search interns three atoms when built, then checks the roots' client
 * lists and the roots' children, and only then the next level down. StartWatched keeps the process
 * id and, where the system offers one, a process descriptor. WatchedRunning polls that descriptor,
 * and ForgetWatched releases it before each new start and on destruction. Without xcb support or
 * an X11 connection, the search reports no window.
 */
#include "platform/WindowFinder.h"

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QtGui/qguiapplication_platform.h>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#if QT_CONFIG(xcb)
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {
CWindowFinder g_DesktopFinder;
CWindowFinder* g_Finder = &g_DesktopFinder;

#if QT_CONFIG(xcb)
using WindowList = QList<xcb_window_t>;

// One search over the X server's windows. Requests go out in batches and their replies are collected
// afterwards, so a desktop with hundreds of windows costs a handful of round trips.
class CX11Search {
public:
    explicit CX11Search(xcb_connection_t* connection) : m_C(connection) {
        // Each atom costs one round trip, paid once per search; a missing _NET_CLIENT_LIST atom
        // makes ClientLists return nothing.
        m_NetWmName = Atom("_NET_WM_NAME");
        m_Utf8 = Atom("UTF8_STRING");
        m_ClientList = Atom("_NET_CLIENT_LIST");
    }

    bool Find(const QString& title) {
        WindowList roots;
        // Each screen contributes its own root window.
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_C)); it.rem; xcb_screen_next(&it))
            roots << it.data->root;
        // Window managers list the windows they manage; without one, top-level windows are the roots'
        // children; a manager that frames windows without keeping that list puts them one level deeper.
        WindowList topLevel = Children(roots);
        // The deeper level is queried only when neither the client lists nor the roots' direct
        // children match.
        if (AnyTitled(ClientLists(roots), title) || AnyTitled(topLevel, title))
            return true;
        return AnyTitled(Children(topLevel), title);
    }

private:
    xcb_atom_t Atom(const char* name) {
        // only_if_exists is 1: a name the server has never seen yields XCB_ATOM_NONE instead of
        // being created.
        auto cookie = xcb_intern_atom(m_C, 1, static_cast<uint16_t>(strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_C, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        // The reply is allocated by xcb and released with free, which also accepts a null reply.
        free(reply);
        return atom;
    }

    // Property replies of one property on every window; null where the window has gone.
    QList<xcb_get_property_reply_t*> Properties(const WindowList& windows, xcb_atom_t property,
                                                uint32_t maxWords) {
        QList<xcb_get_property_cookie_t> cookies;
        for (xcb_window_t window : windows)
            cookies << xcb_get_property(m_C, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxWords);
        QList<xcb_get_property_reply_t*> replies;
        for (const auto& cookie : cookies) {
            xcb_generic_error_t* error = nullptr;
            // The reply list keeps one slot per window, null for a failure, so callers can pair
            // replies with windows by index.
            replies << xcb_get_property_reply(m_C, cookie, &error);
            free(error);
        }
        return replies;
    }

    WindowList ClientLists(const WindowList& roots) {
        WindowList clients;
        if (m_ClientList == XCB_ATOM_NONE)
            return clients;
        for (xcb_get_property_reply_t* reply : Properties(roots, m_ClientList, 65536)) {
            // Only 32-bit WINDOW values are taken; the byte length divided by 4 is the count, so
            // 40 bytes give 10 windows.
            if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32) {
                const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
                clients.append(WindowList(ids, ids + xcb_get_property_value_length(reply) / 4));
            }
            free(reply);
        }
        return clients;
    }

    WindowList Children(const WindowList& parents) {
        QList<xcb_query_tree_cookie_t> cookies;
        for (xcb_window_t parent : parents)
            cookies << xcb_query_tree(m_C, parent);
        WindowList children;
        for (const auto& cookie : cookies) {
            xcb_generic_error_t* error = nullptr;
            xcb_query_tree_reply_t* reply = xcb_query_tree_reply(m_C, cookie, &error);
            free(error);
            // A parent that has vanished is skipped; each parent's children are appended in the
            // server's order.
            if (!reply)
                continue;
            const xcb_window_t* ids = xcb_query_tree_children(reply);
            children.append(WindowList(ids, ids + xcb_query_tree_children_length(reply)));
            free(reply);
        }
        return children;
    }

    QString Text(const xcb_get_property_reply_t* reply) const {
        const char* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        // A UTF8_STRING value is decoded as UTF-8; any other type, such as the plain STRING of
        // WM_NAME, as Latin-1.
        if (reply->type == m_Utf8)
            return QString::fromUtf8(bytes, length);
        return QString::fromLatin1(bytes, length);
    }

    // The window title: the EWMH UTF-8 name when set, else the classic name.
    bool AnyTitled(const WindowList& windows, const QString& title) {
        if (windows.isEmpty())
            return false;
        const auto modern = Properties(windows, m_NetWmName, 1024);
        const auto classic = Properties(windows, XCB_ATOM_WM_NAME, 1024);
        bool found = false;
        for (qsizetype i = 0; i < windows.size(); ++i) {
            const xcb_get_property_reply_t* name =
                modern[i] && modern[i]->format == 8 ? modern[i] : classic[i];
            if (name && name->format == 8 && Text(name) == title)
                found = true;
            free(modern[i]);
            free(classic[i]);
        }
        return found;
    }

    xcb_connection_t* m_C;
    xcb_atom_t m_NetWmName = XCB_ATOM_NONE;
    xcb_atom_t m_Utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_ClientList = XCB_ATOM_NONE;
};
#endif
} // namespace

bool CWindowFinder::TopLevelWindowExists(const QString& title) {
#if QT_CONFIG(xcb)
    // qGuiApp is null before the application object exists, and the native interface is null on
    // other platforms.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        return CX11Search(x11->connection()).Find(title);
#else
    Q_UNUSED(title);
#endif
    return false;
}

CWindowFinder::~CWindowFinder() {
    ForgetWatched();
}

bool CWindowFinder::CanSeeWindows() {
    // Any platform name beginning with "wayland", such as "wayland-egl", gives false.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CWindowFinder::StartWatched(const QString& program, const QStringList& arguments) {
    ForgetWatched();
    qint64 pid = 0;
    // A non-positive process id is treated as a failed start.
    if (!QProcess::startDetached(program, arguments, QString(), &pid) || pid <= 0)
        return false;
    m_Pid = pid;
    // A process descriptor stays with this process even after it ends and its number is reused.
#ifdef SYS_pidfd_open
    m_PidFd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#endif
    return true;
}

bool CWindowFinder::WatchedRunning() {
    if (m_Pid <= 0)
        return false;
    if (m_PidFd >= 0) {
        pollfd ended{m_PidFd, POLLIN, 0};
        // A timeout of 0 never blocks; a poll error also returns false, counting the process as
        // ended.
        return poll(&ended, 1, 0) == 0; // readable once the process has ended
    }
    // Signal 0 only tests existence; EPERM means the process exists but belongs to someone else.
    return kill(static_cast<pid_t>(m_Pid), 0) == 0 || errno == EPERM;
}

void CWindowFinder::ForgetWatched() {
    if (m_PidFd >= 0)
        close(m_PidFd);
    // Both fields are reset, so WatchedRunning answers false until the next start.
    m_PidFd = -1;
    m_Pid = 0;
}

CWindowFinder& WindowFinder() {
    return *g_Finder;
}

void SetWindowFinderForTests(CWindowFinder* finder) {
    // A null pointer puts back the static desktop finder.
    g_Finder = finder ? finder : &g_DesktopFinder;
}
