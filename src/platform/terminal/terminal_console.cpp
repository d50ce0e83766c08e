#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/frame_diff.h"
#include "platform/frame_encoder.h"
#include "platform/key_parser.h"
#include "platform/keyboard_protocol.h"
#include "platform/keys.h"
#include "platform/pc_colors.h"
#include "platform/process_start.h"
#include "platform/program_job.h"
#include "platform/stack_release.h"
#include "platform/terminal/job_control.h"
#include "platform/terminal/program_relay.h"
#include "platform/terminal/terminal_locale.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/trace.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// Bracketed paste: the terminal marks what is pasted, so a paste is told from typing.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";

// How the cursor is shown.
constexpr int kHidden = 0, kUnderline = 1, kBlock = 2;

// The cursor's look: hidden, a block (a shape that covers half the cell or more) or an
// underline.
int cursorLook(const Cursor& cursor) {
    if (!cursor.visible) return kHidden;
    return cursor.lastScanLine - cursor.firstScanLine >= 3 ? kBlock : kUnderline;
}

void writeAll(const std::string& bytes) { platform::writeAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

bool noColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// What the frame encoder needs to know of the terminal set up now, in colour `depth`.
TerminalCapabilities capabilitiesOf(ColorDepth depth) {
    TerminalCapabilities c;
    std::string setForeground = terminfoOutput("setaf"), setBackground = terminfoOutput("setab");
    c.depth = setForeground.empty() || setBackground.empty() ? ColorDepth::kNone : depth;
    std::string address = terminfoOutput("cup");
    c.ansiMoves = address == "\x1b[%i%p1%d;%p2%dH";
    c.moveTo = [address](int row, int column) { return std::string(tiparm(address.c_str(), row, column)); };
    int foregrounds = c.depth == ColorDepth::kSixteen ? 16 : c.depth == ColorDepth::kEight ? 8 : 0;
    for (int n = 0; n < foregrounds; ++n) c.foreground[n] = tiparm(setForeground.c_str(), n);
    for (int n = 0; foregrounds > 0 && n < 8; ++n) c.background[n] = tiparm(setBackground.c_str(), n);
    c.plain = terminfoOutput("sgr0");
    c.bold = terminfoOutput("bold");
    c.dim = terminfoOutput("dim");
    c.blink = terminfoOutput("blink");
    c.reverse = terminfoOutput("rev");
    c.lineDrawingOn = terminfoOutput("smacs");
    c.lineDrawingOff = terminfoOutput("rmacs");
    c.clear = terminfoOutput("clear");
    c.autoMarginsOff = terminfoOutput("rmam");
    c.autoMarginsOn = terminfoOutput("smam");
    c.autoMargins = terminfoFlag("am");
    c.lateWrap = terminfoFlag("xenl");
    c.backgroundErase = terminfoFlag("bce");
    return c;
}

// The terminal's size: the kernel's, else terminfo's (`entrySize`), else the PC screen's.
std::pair<int, int> terminalSize(std::pair<int, int> entrySize) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        return {size.ws_col, size.ws_row};
    }
    auto [width, height] = entrySize;
    return {width > 0 ? width : kColumns, height > 0 ? height : kRows};
}

class TerminalConsole : public Console {
public:
    TerminalConsole(TerminfoEntry terminfo, const termios& original, int wakeRead, int wakeWrite);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present() override;
    Key readKey() override;
    std::optional<Key> readKeyFor(std::chrono::milliseconds timeout) override;
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
    void beep() override;
    std::string startProgram(const std::string& path) override;
    ProgramEnd runProgram(const ProgramToStart& program, const std::function<bool()>& resumeStopped) override;
    void showProgramOutput() override;
    int videoMode() const override { return videoMode_; }
    void setSignalKeysAreKeys(bool on) override;

private:
    void setUpModes();
    std::string setUpSequences();
    void storeSequences();
    std::string inputModesOff() const;
    std::string inputModesOn() const;
    void enableKeyboardProtocol();
    Key keyOf(const Input& input);
    std::string showCursor(int look);
    void drawNotice();
    void redrawAll();
    void checkSize();
    void handleEvents();
    bool readInput();
    void makeWaitSet();
    void waitForInput(std::optional<InputClock::time_point> until);
    std::optional<Key> nextKey(std::optional<InputClock::time_point> until);
    std::string modesResetAfterProgram() const;
    void takeTerminalBack();
    ProgramEnd relayUntilEnd(ProgramJob& job, const std::function<bool()>& resumeStopped);

    // Read while the console is made and once more for the key table as the first key is
    // waited for; freed then (about 20 KiB of the heap that every waiting menu would hold),
    // since every capability needed later has been copied out by then.
    TerminfoEntry terminfo_;
    termios original_;
    termios program_{};
    int wakeRead_;
    int wakeWrite_;
    // The terminal and the wake-up pipe in one epoll set, made once: a wait in epoll_wait
    // costs a key some 25 µs less than poll, which registers both descriptors anew every time.
    // -1 where it cannot be made; then poll is used.
    int waitSet_ = -1;
    int videoMode_ = 3;
    std::string cursorStyle_;  // DECSCUSR with one parameter, where terminfo knows it
    std::string cursorStyleReset_;
    std::string cursorNormal_ = terminfoOutput("cnorm"), cursorVeryVisible_ = terminfoOutput("cvvis");
    std::string cursorHidden_ = terminfoOutput("civis");
    std::string plain_ = terminfoOutput("sgr0");
    std::string bell_ = terminfoOutput("bel"), flash_ = terminfoOutput("flash");
    std::pair<int, int> entrySize_{terminfoNumber("cols"), terminfoNumber("lines")};
    std::string leave_, enter_;      // the screen set-up, undone and done; the input modes apart
    bool keyboardProtocol_ = false;  // the terminal sends Escape, Alt and Ctrl keys as CSI u
    int shownCursor_ = -1;           // kHidden, kUnderline, kBlock, or -1 when not known
    FrameDiff diff_;
    FrameEncoder encoder_;
    // Made once the first frame is out, since nothing needs it before a key is read: the
    // key table costs a fifth of the start-up.
    std::optional<KeyParser> parser_;
    int width_ = kColumns;
    int height_ = kRows;
    std::string takeOver_;      // taking the terminal, hiding the cursor: sent with the first frame
    bool clearPending_ = true;  // the terminal's screen is to be cleared before the next frame
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    bool outputShown_ = false;  // the normal screen is shown: nothing is drawn over it
    // Monitors of programs that have ended, still hanging up what their programs left.
    std::vector<pid_t> sweepingMonitors_;
    // The start-up and each program's relay went deeper into the stack than a wait for a key.
    bool stackToRelease_ = true;
    std::uintptr_t stackBottom_ = 0;  // where the stack's mapping was last found to start
    // The terminal hung up while a program ran: this program ends at its next wait, once the
    // program's end has been told.
    bool hungUp_ = false;
    // The program that has just ended: its pseudo-terminal and socket are closed when the
    // next key is waited for, once the menu is on the screen again, since the release of a
    // pseudo-terminal costs more than the frame. Nothing reads them meanwhile, and the
    // monitor hangs up what is left there.
    std::optional<ProgramJob> endedJob_;
};

TerminalConsole::TerminalConsole(TerminfoEntry terminfo, const termios& original, int wakeRead, int wakeWrite)
    : terminfo_(std::move(terminfo)),
      original_(original),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite),
      videoMode_(noColorRequested() || terminfoNumber("colors") < 8 ? 7 : 3),
      encoder_(capabilitiesOf(colorDepthOf(terminfoNumber("colors"), terminfoNumber("pairs"), noColorRequested())),
               chooseGlyphs()) {
    makeWaitSet();
    setUpModes();
    // The keyboard protocol's query goes out with the first frame, which no answer waits for:
    // the answer, if one comes, is read among the keys.
    takeOver_ = setUpSequences() + showCursor(kHidden) + std::string(keyboard_protocol::kQuery);
    std::tie(width_, height_) = terminalSize(entrySize_);
    encoder_.setSize(width_, height_);
    checkSize();
}

TerminalConsole::~TerminalConsole() {
    terminal_signals::restoreTerminal();
    terminal_signals::uninstall();
    close(wakeRead_);
    close(wakeWrite_);
    if (waitSet_ >= 0) close(waitSet_);
}

void TerminalConsole::makeWaitSet() {
    waitSet_ = epoll_create1(EPOLL_CLOEXEC);
    for (int fd : {STDIN_FILENO, wakeRead_}) {
        epoll_event watched{};
        watched.events = EPOLLIN;
        watched.data.fd = fd;
        if (waitSet_ >= 0 && epoll_ctl(waitSet_, EPOLL_CTL_ADD, fd, &watched) != 0) {
            close(waitSet_);
            waitSet_ = -1;
        }
    }
}

// Raw input (Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z arrive as bytes), no echo, no line-end
// translation, all eight bits, and no flush of pending output on an interrupt character.
void TerminalConsole::setUpModes() {
    program_ = original_;
    program_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    program_.c_lflag |= NOFLSH;
    program_.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | BRKINT | PARMRK | ISTRIP | ICRNL | INLCR | IGNCR);
    program_.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    program_.c_cc[VMIN] = 1;
    program_.c_cc[VTIME] = 0;
    tcsetattr(STDOUT_FILENO, TCSANOW, &program_);
    terminal_signals::setProgramModes(program_);
}

// The bytes that leave the terminal (for good or for a suspension) and take it back: plain
// attributes, the usual cursor, and the normal screen again, or a clear one where the
// terminal has no second screen. Taking it sends the second screen and enables the
// line-drawing set (some terminals, screen and tmux among them, need that before SO works).
// Returns the bytes that take it.
std::string TerminalConsole::setUpSequences() {
    cursorStyle_ = terminfoOutput("Ss");
    cursorStyleReset_ = terminfoOutput("Se");
    enter_ = terminfoOutput("smcup") + terminfoOutput("enacs");
    std::string leave = terminfoOutput("rmcup");
    // CAN first: it cancels a sequence that a signal may have cut off halfway.
    leave_ = std::string(1, '\x18');
    leave_ += plain_ + cursorStyleReset_ + cursorNormal_;
    leave_ += leave.empty() ? terminfoOutput("clear") : leave;
    storeSequences();
    return enter_ + inputModesOn();
}

// What the signal handlers send on every way out and on resuming: the input modes go with
// the screen, so no shell is left with pastes marked or keys in the protocol's form.
void TerminalConsole::storeSequences() {
    terminal_signals::setSequences(leave_.substr(0, 1) + inputModesOff() + leave_.substr(1), enter_ + inputModesOn());
}

std::string TerminalConsole::inputModesOff() const {
    return std::string(keyboardProtocol_ ? keyboard_protocol::kDisable : "") + std::string(kPasteOff);
}

std::string TerminalConsole::inputModesOn() const {
    return std::string(kPasteOn) + std::string(keyboardProtocol_ ? keyboard_protocol::kEnable : "");
}

// The terminal answered the query: from now on Escape comes as a sequence of its own and
// needs no wait.
void TerminalConsole::enableKeyboardProtocol() {
    if (keyboardProtocol_) return;
    keyboardProtocol_ = true;
    storeSequences();
    writeAll(std::string(keyboard_protocol::kEnable));
}

void TerminalConsole::checkSize() {
    bool wasTooSmall = tooSmall_;
    // 24 rows show all but the bottom line of the frame: every text and field lies above it.
    tooSmall_ = height_ < kRows - 1 || width_ < kColumns;
    noticeShown_ = false;
    if (wasTooSmall && !tooSmall_) redrawAll();
}

// The notice, in white on black at the top left of a cleared screen, cut at its size; the
// size line first when only one line fits.
void TerminalConsole::drawNotice() {
    if (noticeShown_) return;
    std::string size = "needs " + std::to_string(kColumns) + " x " + std::to_string(kRows - 1) + ", has " +
                       std::to_string(width_) + " x " + std::to_string(height_);
    Frame notice{{}, Cursor{}};
    std::vector<std::string> texts = {"Terminal too small:", size};
    if (height_ < 2) texts.erase(texts.begin());
    for (const std::string& line : texts) {
        if (static_cast<int>(notice.runs.size()) == height_) break;
        CellRun run{static_cast<int>(notice.runs.size()) + 1, 1, {}};
        for (std::size_t i = 0; i < line.size() && static_cast<int>(i) < width_; ++i)
            run.cells.push_back(Cell{static_cast<std::uint8_t>(line[i]), 7, 0});
        notice.runs.push_back(run);
    }
    writeAll(std::exchange(takeOver_, {}) + encoder_.clearScreen() + showCursor(kHidden) + encoder_.encode(notice));
    clearPending_ = true;
    noticeShown_ = true;
}

// The terminal's screen may hold anything now (it was resized, or used while the program
// was away): it is cleared and the whole frame sent again.
void TerminalConsole::redrawAll() {
    diff_.invalidate();
    encoder_.forget();
    clearPending_ = true;
    shownCursor_ = -1;
}

// Sends the cursor's look where it changes: hidden, or shown in the style DECSCUSR gives
// (a blinking block or underline, like the PC's), or where terminfo has no such style, as
// the normal cursor made very visible for a block and the normal one for an underline.
// Returns the bytes, for the frame they go out with.
std::string TerminalConsole::showCursor(int look) {
    if (look == shownCursor_) return {};
    shownCursor_ = look;
    if (look == kHidden) return cursorHidden_;
    if (!cursorStyle_.empty()) return cursorNormal_ + tiparm(cursorStyle_.c_str(), look == kBlock ? 1 : 3);
    return look == kBlock ? cursorNormal_ + cursorVeryVisible_ : cursorNormal_;
}

void TerminalConsole::present() {
    handleEvents();
    if (outputShown_) return;
    if (tooSmall_) {
        drawNotice();
        return;
    }
    std::optional<Frame> frame = diff_.next(screen());
    if (!frame) return;
    std::string bytes = std::exchange(takeOver_, {});
    if (clearPending_) bytes += encoder_.clearScreen();
    clearPending_ = false;
    int look = cursorLook(frame->cursor);
    if (look == kHidden) bytes += showCursor(kHidden);  // before the drawing, which it would follow
    // A hidden cursor is placed too, so the terminal's cursor stands where the screen's does.
    bytes += encoder_.encode(*frame);
    bytes += showCursor(look);  // once it stands in its place
    if (bytes.empty()) return;
    trace::note(__func__, [&] { return "frame of " + std::to_string(bytes.size()) + " bytes"; });
    writeAll(bytes);
}

void TerminalConsole::beep() { writeAll(bell_.empty() ? flash_ : bell_); }

// Takes in what the signal handlers reported: a new terminal size, or a resume after a
// suspension, both of which call for the whole screen again; or the end of a child (the
// monitor of a program that has ended), which is waited for at once, so that it is not left
// as a zombie until the next program starts.
void TerminalConsole::handleEvents() {
    if (!terminal_signals::takeEventNotice()) return;
    std::array<char, 64> events{};
    ssize_t count = 0;
    bool resized = false, resumed = false, childEnded = false;
    while ((count = read(wakeRead_, events.data(), events.size())) > 0) {
        auto end = events.begin() + count;
        resized = resized || std::find(events.begin(), end, terminal_signals::kResized) != end;
        resumed = resumed || std::find(events.begin(), end, terminal_signals::kResumed) != end;
        childEnded = childEnded || std::find(events.begin(), end, terminal_signals::kChildEnded) != end;
    }
    if (childEnded) reapEndedMonitors(sweepingMonitors_);
    if (resized) {
        std::tie(width_, height_) = terminalSize(entrySize_);
        encoder_.setSize(width_, height_);
        redrawAll();
        checkSize();
    }
    if (resumed) redrawAll();
}

// Reads what the terminal has sent; false when it is gone.
bool TerminalConsole::readInput() {
    std::array<char, 256> bytes{};
    ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count > 0) {
        const std::string_view read(bytes.data(), static_cast<std::size_t>(count));
        trace::note(__func__, [&] { return "read " + trace::keyText(read); });
        parser_->feed(read, InputClock::now());
    }
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// Blocks until input, a signal's event, the end of a wait for the rest of a sequence, or
// `until`.
void TerminalConsole::waitForInput(std::optional<InputClock::time_point> until) {
    endedJob_.reset();
    std::optional<InputClock::time_point> deadline = parser_->deadline();
    if (until && (!deadline || *until < *deadline)) deadline = until;
    int timeout = -1;
    if (deadline) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - InputClock::now());
        timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    bool input = false, woken = false;
    if (stackToRelease_) {
        releaseStackBelowCaller(stackBottom_);
        // The whole free pages inside the heap go back too: those of the terminfo entry, freed
        // as the first key is waited for, and what a program's start and relay left.
        malloc_trim(0);
        stackToRelease_ = false;
    }
    if (waitSet_ >= 0) {
        std::array<epoll_event, 2> ready{};
        int count = epoll_wait(waitSet_, ready.data(), static_cast<int>(ready.size()), timeout);
        for (int i = 0; i < count; ++i) (ready[i].data.fd == wakeRead_ ? woken : input) = true;
    } else {
        std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), timeout) <= 0) return;
        woken = fds[1].revents & POLLIN;
        input = fds[0].revents & (POLLIN | POLLHUP | POLLERR);
    }
    if (woken) present();  // which takes in the resize or resume
    if (input && !readInput()) terminal_signals::endBy(SIGHUP);
}

// The next key, or nothing once `until` has passed.
std::optional<Key> TerminalConsole::nextKey(std::optional<InputClock::time_point> until) {
    // After a hang-up no key is acted on, not even one typed before it.
    if (hungUp_) terminal_signals::endBy(SIGHUP);
    present();
    if (!parser_) {
        parser_.emplace(currentTerminalKeyTable(), localeInputCharset(), escapeDelayFrom(std::getenv("ESCDELAY")));
        terminfo_.reset();
    }
    for (;;) {
        std::optional<Input> input = parser_->next(InputClock::now());
        if (!input) {
            if (until && InputClock::now() >= *until) return std::nullopt;
            waitForInput(until);
            continue;
        }
        Key key = keyOf(*input);
        if (key.empty()) continue;
        trace::note(__func__, [&] { return "key " + trace::keyText(key); });
        // While the screen does not fit, a key has nothing to act on: it beeps, so it does
        // not vanish without a sign.
        if (!tooSmall_ || outputShown_) return key;
        beep();
    }
}

Key TerminalConsole::readKey() { return *nextKey(std::nullopt); }

std::optional<Key> TerminalConsole::readKeyFor(std::chrono::milliseconds timeout) {
    return nextKey(InputClock::now() + timeout);
}

void TerminalConsole::setSignalKeysAreKeys(bool on) {
    Console::setSignalKeysAreKeys(on);
    terminal_signals::setKeyboardSignalsPass(on);
}

// The key of an input; empty for one that is not a key. Ctrl+C and Ctrl+Z are their control
// characters where the program reads them as keys.
Key TerminalConsole::keyOf(const Input& input) {
    if (signalKeysAreKeys() && input.kind == Input::Kind::kInterrupt) return "\x03";
    if (signalKeysAreKeys() && input.kind == Input::Kind::kSuspend) return "\x1a";
    switch (input.kind) {
        case Input::Kind::kInterrupt: terminal_signals::endBy(SIGINT);
        case Input::Kind::kSuspend:
            // Without a shell to resume the program, Ctrl+Z is an ordinary key.
            if (!jobControlCanResume()) return "\x1a";
            raise(SIGTSTP);
            return {};
        case Input::Kind::kKeyboardProtocol: enableKeyboardProtocol(); return {};
        case Input::Kind::kKey: break;
    }
    return input.key;
}

std::string TerminalConsole::startProgram(const std::string& path) {
    present();
    // Hand the terminal over as it is: on the same screen (the alternate screen is not left),
    // still showing the hand-over message with the cursor hidden where the message put it
    // until the next program draws, and with the input modes as the terminal had them.
    writeAll(inputModesOff() + plain_ + cursorStyleReset_);
    tcsetattr(STDOUT_FILENO, TCSANOW, &original_);
    terminal_signals::releaseForExec();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), arguments);
    std::string reason = std::strerror(errno);
    terminal_signals::takeBack();
    tcsetattr(STDOUT_FILENO, TCSANOW, &program_);
    writeAll(inputModesOn());
    redrawAll();
    return reason;
}

// What a program may leave set that a frame depends on, put back as a terminal starts: the
// whole screen as the scrolling region, origin mode off, the ASCII set in G0 and shifted in,
// wrap on, insert mode off, no mouse reports, normal cursor and keypad keys, and where the
// terminal speaks the keyboard protocol, no flags of the program's left on. Sent on the
// second screen, so the normal one keeps what the program wrote there, and its cursor.
std::string TerminalConsole::modesResetAfterProgram() const {
    std::string reset = "\x1b[r\x1b[?6l\x1b(B\x0f\x1b[?7h\x1b[4l";
    reset += "\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";
    reset += "\x1b[?1l\x1b>";
    if (keyboardProtocol_) reset += keyboard_protocol::kReset;
    return reset;
}

// After a started program: the terminal's modes and screen are this program's again, what
// was typed meanwhile is dropped, and the whole screen is sent anew at the terminal's size
// (which may have changed while the program ran).
void TerminalConsole::takeTerminalBack() {
    tcsetattr(STDOUT_FILENO, TCSANOW, &program_);
    tcflush(STDIN_FILENO, TCIFLUSH);
    if (parser_) parser_->dropPending();
    takeOver_ = enter_ + modesResetAfterProgram() + inputModesOn();
    std::tie(width_, height_) = terminalSize(entrySize_);
    encoder_.setSize(width_, height_);
    redrawAll();
    checkSize();
}

// Relays the job's bytes until it ends; when it stops (Ctrl+Z inside it) the terminal is
// taken back and `resumeStopped` asked whether it goes on or is ended. A terminal that is
// gone, or a hang-up, hangs the job up; its end is returned to be told, and this program
// ends by SIGHUP at the next key it would read.
ProgramEnd TerminalConsole::relayUntilEnd(ProgramJob& job, const std::function<bool()>& resumeStopped) {
    const termios relay = relayModes(original_);
    for (;;) {
        tcsetattr(STDIN_FILENO, TCSANOW, &relay);
        terminal_signals::setHangUpRelayed(true);
        RelayEnd relayed = relayProgram(job, wakeRead_, relay);
        terminal_signals::setHangUpRelayed(false);
        if (relayed.terminalGone) {
            hungUp_ = true;
            return job.hangUp();
        }
        if (!relayed.news.stopped) return relayed.news.end;
        trace::note(__func__, [&] { return "program " + std::to_string(job.group()) + " stopped"; });
        takeTerminalBack();
        if (!resumeStopped()) return job.end();
        trace::note(__func__, [&] { return "program " + std::to_string(job.group()) + " resumed"; });
        terminal_signals::sendLeaveSequence();
        job.resume();
    }
}

// The program runs in a pseudo-terminal of its own in the modes found at start, on the
// normal screen and with the terminal's input modes as they were; this program relays its
// bytes and ignores the keyboard and job-control signals until it has the terminal back. What
// the program leaves running is hung up with its pseudo-terminal.
ProgramEnd TerminalConsole::runProgram(const ProgramToStart& program, const std::function<bool()>& resumeStopped) {
    present();
    trace::note(__func__, [&] { return "starting " + trace::escaped(program.path); });
    reapEndedMonitors(sweepingMonitors_);
    terminal_signals::ignoreJobSignals();
    // The relay's modes follow at once: the original ones are not set on the way.
    terminal_signals::sendLeaveSequence();
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width_);
    size.ws_row = static_cast<unsigned short>(height_);
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
    std::string reason;
    std::optional<ProgramJob> job = ProgramJob::start(program, original_, size, reason);
    ProgramEnd end{ProgramEnd::Kind::kNotStarted, 0, reason};
    trace::note(__func__, [&] {
        return (job ? "started " + std::to_string(job->group()) + ": " : "cannot start: " + reason + ": ") +
               trace::escaped(program.path) + " in " + trace::escaped(program.directory);
    });
    if (job) {
        terminal_signals::setRunningJob(job->group());
        end = relayUntilEnd(*job, resumeStopped);
        trace::note(__func__, [&] {
            using Kind = ProgramEnd::Kind;
            return "program " + std::to_string(job->group()) +
                   (end.kind == Kind::kSignaled ? " ended by " + signalName(end.code)
                                                : " ended with status " + std::to_string(end.code));
        });
        terminal_signals::setRunningJob(0);
        stackToRelease_ = true;
        sweepingMonitors_.push_back(job->monitor());
        endedJob_.emplace(std::move(*job));
        // One that ended before this knew of it reported its end already.
        reapEndedMonitors(sweepingMonitors_);
    }
    takeTerminalBack();
    terminal_signals::restoreJobSignals();
    return end;
}

// The normal screen with the usual cursor, the input modes kept (the key is read here); any
// key brings the second screen back, drawn whole at the size the terminal has then.
void TerminalConsole::showProgramOutput() {
    present();
    writeAll(leave_);
    outputShown_ = true;
    readKey();
    outputShown_ = false;
    takeOver_ = enter_;
    redrawAll();
    checkSize();
}

}  // namespace

std::unique_ptr<Console> startTerminalConsole(TerminfoEntry entry, const termios& original, std::string& error) {
    std::array<int, 2> wake{-1, -1};
    if (pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    terminal_signals::install(STDOUT_FILENO, original, wake[1]);
    return std::make_unique<TerminalConsole>(std::move(entry), original, wake[0], wake[1]);
}

}  // namespace platform
