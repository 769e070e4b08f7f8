// A driver preloaded into a real window program (LD_PRELOAD), so that what
// is timed is the program as the user starts it: its own start-up, its own
// platform and fonts, its own event loop. It is a library of Qt's users,
// through public API only; bench/window_compare.py starts it in ホノミツ and
// in bench/bare_line_edit beside it.
//
// HONOMITSU_DRIVE=keys: once the line edit named Text1 is on the screen,
// fills it to HONOMITSU_DRIVE_LENGTH characters, switches every option on
// when HONOMITSU_DRIVE_OPTIONS=every (each decoration, the size, the inverse
// background and the link; in the bare program there are none), chooses the
// palette HONOMITSU_DRIVE_PALETTE (sea, neon, or an entry of the グラデーション
// dialog's palette list as it reads) through that dialog, then types
// HONOMITSU_DRIVE_KEYS keys at the end, alternately Backspace and a letter,
// each followed by the updates it posted, their paint, the flush to the
// screen and a round trip to the X server (so the server has drawn it).
// With HONOMITSU_DRIVE_GAP_MS, that long passes between keys, untimed, with
// the event loop running, as between a typist's keys.
// Writes one JSON line to HONOMITSU_DRIVE_OUT and ends the program.
//
// HONOMITSU_DRIVE=bold: fills Text1, then turns bold on and off, and writes
// when each began, for a listener of assistive technology.
//
// HONOMITSU_DRIVE=startup: at the first paint of a top-level window, once it
// has reached the X server, writes the time since HONOMITSU_DRIVE_T0
// (CLOCK_MONOTONIC nanoseconds, taken just before the program was started)
// and the peak resident set so far, and ends the program.
#include "fakes/paint_counter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>
#include <xcb/xcb.h>

namespace {

QByteArray setting(const char* name, const char* fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(fallback) : value;
}

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Waits until the X server has handled every request sent so far, the
// images of the last flush among them. Nothing to wait for offscreen.
void roundTrip() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The peak resident set of this process so far, in KiB.
long peakKibibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

void finish(const QByteArray& json) {
    const QByteArray path = setting("HONOMITSU_DRIVE_OUT", "/dev/stderr");
    if (FILE* out = std::fopen(path.constData(), "a")) {
        std::fputs((json + '\n').constData(), out);
        std::fclose(out);
    }
    // No closing dialogs, no saving of anything: the run is over.
    std::_Exit(0);
}

using honomitsu::testing::PaintCounter;

QWidget* findWidget(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name) {
            return top;
        }
        if (auto* found = top->findChild<QWidget*>(name)) {
            return found;
        }
    }
    return nullptr;
}

template <typename Widget> Widget* named(const QString& name) {
    return qobject_cast<Widget*>(findWidget(name));
}

// A key as the window system brings it to the focused widget: the shortcut
// check first (neither key is a shortcut), then the press and the release.
void typeKey(QWidget* target, int key, const QString& text) {
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Everything the last event set off, on the screen.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    roundTrip();
}

// Runs the event loop for that long, so that timers and what arrives from
// outside (the X server, the accessibility bus) are handled.
void pause(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Keys from..to at the end of the edit, Backspace at even counts, each with
// all it sets off and the gap after it; the time of each in microseconds.
std::vector<double> keystrokes(QLineEdit* edit, int from, int to) {
    static const int gap = setting("HONOMITSU_DRIVE_GAP_MS", "0").toInt();
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(to - from));
    for (int i = from; i < to; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (i % 2 == 0) {
            typeKey(edit, Qt::Key_Backspace, QString());
        } else {
            typeKey(edit, Qt::Key_A, QStringLiteral("a"));
        }
        settle();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        micros.push_back(took.count());
        if (gap > 0) {
            pause(gap);
        }
    }
    return micros;
}

// The timed keys, a function of their own so that callgrind can count only
// them: valgrind --tool=callgrind --toggle-collect='*timedKeystrokes*'.
[[gnu::noinline]] std::vector<double> timedKeystrokes(QLineEdit* edit, int keys) {
    return keystrokes(edit, 10, 10 + keys);
}

void everyOption() {
    for (const char* name : {"Check1_1", "Check1_2", "Check1_3", "Check1_4", "Check3", "Check2"}) {
        if (auto* box = named<QCheckBox>(QString::fromLatin1(name))) {
            box->setChecked(true);
        }
    }
    if (auto* inverse = named<QRadioButton>(QStringLiteral("Option1_2"))) {
        inverse->setChecked(true); // a background colour per character
    }
    if (auto* size = named<QComboBox>(QStringLiteral("Combo1"))) {
        size->setCurrentIndex(size->findText(QStringLiteral("5")));
    }
    if (auto* link = named<QLineEdit>(QStringLiteral("Text3"))) {
        link->setText(QStringLiteral("https://example.com/top.html"));
    }
}

// Makes the window the active one and waits until it is: only then has
// its focused edit the focus, and draws the focus frame a user typing
// into it sees. Without a window manager, nothing else activates it.
bool activate(QWidget* window) {
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != window && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return QApplication::activeWindow() == window;
}

// The palette list's entry for a palette's name; other names are taken to
// be the entry itself.
QString paletteEntry(const QByteArray& name) {
    if (name == "sea") {
        return QStringLiteral("海");
    }
    if (name == "neon") {
        return QStringLiteral("ネオン");
    }
    return QString::fromUtf8(name);
}

// Chooses a palette as the user does: the グラデーション… command, the entry
// in the dialog's palette list, OK, and the window active again (else Text1
// would paint without its focus frame, cheaper than the bare edit's). False
// when something is not found or the window does not come back.
bool choosePalette(QWidget* window, const QByteArray& name) {
    QAction* command = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        command = top->findChild<QAction*>(QStringLiteral("グラデーション"));
        if (command != nullptr) {
            break;
        }
    }
    if (command == nullptr) {
        return false;
    }
    command->trigger();
    QCoreApplication::sendPostedEvents();
    auto* dialog = named<QDialog>(QStringLiteral("StopsDialog"));
    auto* list =
        dialog != nullptr ? dialog->findChild<QComboBox*>(QStringLiteral("palette")) : nullptr;
    const int entry = list != nullptr ? list->findText(paletteEntry(name)) : -1;
    if (entry < 0) {
        return false;
    }
    list->setCurrentIndex(entry);
    dialog->accept();
    return activate(window);
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void driveKeys(QLineEdit* edit) {
    const int length = std::clamp(setting("HONOMITSU_DRIVE_LENGTH", "255").toInt(), 1, 255);
    const int keys = std::max(setting("HONOMITSU_DRIVE_KEYS", "200").toInt(), 2);
    if (setting("HONOMITSU_DRIVE_OPTIONS", "plain") == "every") {
        everyOption();
    }
    const QByteArray palette = qgetenv("HONOMITSU_DRIVE_PALETTE");
    if (!palette.isEmpty() && !choosePalette(edit->window(), palette)) {
        finish("{\"error\": \"no palette " + palette + "\"}");
    }
    QString text;
    for (int i = 0; i < length; ++i) {
        text += QChar(u'あ' + i % 80);
    }
    if (!activate(edit->window())) {
        finish("{\"error\": \"the window did not become active\"}");
    }
    edit->setFocus(Qt::OtherFocusReason);
    if (!edit->hasFocus()) {
        finish("{\"error\": \"Text1 has no focus\"}");
    }
    edit->setText(text);
    edit->end(false);
    settle();

    PaintCounter input;
    PaintCounter output;
    PaintCounter cells;
    edit->installEventFilter(&input);
    if (QWidget* text2 = findWidget(QStringLiteral("Text2"))) {
        text2->installEventFilter(&output);
    }
    for (int k = 1; k <= 30; ++k) {
        if (QWidget* cell = findWidget(QStringLiteral("Label6_%1").arg(k))) {
            cell->installEventFilter(&cells);
        }
    }
    // A few keys untimed, so that caches and the glyphs are warm.
    keystrokes(edit, 0, 10);
    input.paints = output.paints = cells.paints = 0;
    const std::int64_t timedFrom = monotonicNanoseconds();
    const std::vector<double> micros = timedKeystrokes(edit, keys);
    const std::int64_t timedTo = monotonicNanoseconds();
    // Time for a listener of assistive technology to take the last events;
    // whatever it counts after timed_to is the keys' too.
    pause(300);
    const double perKey = 1.0 / keys;
    const QRect place = edit->geometry();
    const QSize window = edit->window()->size();
    finish(QStringLiteral("{\"median_us\": %1, \"mean_us\": %15, \"keys\": %2, \"length\": %3, "
                          "\"input_paints\": %4, \"output_paints\": %5, \"cell_paints\": %6, "
                          "\"timed_from\": %7, \"timed_to\": %8, \"place\": [%9, %10, %11, %12], "
                          "\"window\": [%13, %14]}")
               .arg(median(micros), 0, 'f', 1)
               .arg(keys)
               .arg(edit->text().size())
               .arg(input.paints * perKey, 0, 'f', 2)
               .arg(output.paints * perKey, 0, 'f', 2)
               .arg(cells.paints * perKey, 0, 'f', 2)
               .arg(timedFrom)
               .arg(timedTo)
               .arg(place.x())
               .arg(place.y())
               .arg(place.width())
               .arg(place.height())
               .arg(window.width())
               .arg(window.height())
               .arg(mean(micros), 0, 'f', 1)
               .toUtf8());
}

// Fills Text1 to HONOMITSU_DRIVE_LENGTH characters, then turns bold on and
// off again (Check1_1), each followed by what it sets off and a pause, so
// that a listener of assistive technology can tell what each one sent.
void toggleBold(QLineEdit* edit) {
    auto* bold = named<QCheckBox>(QStringLiteral("Check1_1"));
    if (bold == nullptr) {
        finish("{\"error\": \"no Check1_1\"}");
    }
    const int length = std::clamp(setting("HONOMITSU_DRIVE_LENGTH", "3").toInt(), 1, 255);
    QString text;
    for (int i = 0; i < length; ++i) {
        text += QChar(u'あ' + i % 80);
    }
    edit->setText(text);
    settle();
    pause(300);
    const std::int64_t on = monotonicNanoseconds();
    bold->setChecked(true);
    settle();
    pause(300);
    const std::int64_t off = monotonicNanoseconds();
    bold->setChecked(false);
    settle();
    pause(300);
    finish(QStringLiteral("{\"bold_on\": %1, \"bold_off\": %2, \"end\": %3}")
               .arg(on)
               .arg(off)
               .arg(monotonicNanoseconds())
               .toUtf8());
}

// Polls (before any timing) until Text1 is on the screen and has painted.
void waitForTheWindow() {
    auto* edit = named<QLineEdit>(QStringLiteral("Text1"));
    QWindow* handle = edit != nullptr ? edit->window()->windowHandle() : nullptr;
    if (handle == nullptr || !handle->isExposed() || !edit->isVisible()) {
        QTimer::singleShot(20, qApp, waitForTheWindow);
        return;
    }
    // The first paints and the fonts' first glyphs, untimed.
    QTimer::singleShot(300, qApp, [edit] {
        if (setting("HONOMITSU_DRIVE", "keys") == "bold") {
            toggleBold(edit);
        } else {
            driveKeys(edit);
        }
    });
}

/// Ends the run at the first paint of a top-level window, once the flush
/// that follows it has reached the X server.
class FirstPaint final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()) {
            seen_ = true;
            // After this event the paint of the children and the flush
            // follow in the same pass; a zero timer runs after it.
            QTimer::singleShot(0, qApp, [] {
                roundTrip();
                const std::int64_t t0 = setting("HONOMITSU_DRIVE_T0", "0").toLongLong();
                finish(QStringLiteral("{\"first_paint_ms\": %1, \"peak_kib\": %2}")
                           .arg(static_cast<double>(monotonicNanoseconds() - t0) / 1e6, 0, 'f', 2)
                           .arg(peakKibibytes())
                           .toUtf8());
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

void start() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return; // the command line, not a window
    }
    const QByteArray mode = setting("HONOMITSU_DRIVE", "keys");
    if (mode == "startup") {
        qApp->installEventFilter(new FirstPaint);
    } else {
        QTimer::singleShot(0, qApp, waitForTheWindow);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
