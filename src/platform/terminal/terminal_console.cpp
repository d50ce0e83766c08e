#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frame_diff.h"
#include "platform/key_parser.h"
#include "platform/pc_colors.h"
#include "platform/terminal/terminal_locale.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_keys.h"

namespace platform {

namespace {

// How the cursor is shown.
constexpr int kHidden = 0, kUnderline = 1, kBlock = 2;

// The cursor's look: hidden, a block (a shape that covers half the cell or more) or an
// underline.
int cursorLook(const Cursor& cursor) {
    if (!cursor.visible) return kHidden;
    return cursor.lastScanLine - cursor.firstScanLine >= 3 ? kBlock : kUnderline;
}

void writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

bool noColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

class TerminalConsole : public Console {
public:
    TerminalConsole(SCREEN* screen, const termios& original, int wakeRead, int wakeWrite);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present() override;
    Key readKey() override;
    void beep() override;
    void startProgram(const std::string& path) override;
    int videoMode() const override { return videoMode_; }

private:
    void setUpModes();
    void setUpColors();
    void setUpSequences();
    void drawRun(const CellRun& run);
    void placeCursor(const Cursor& cursor);
    void showCursor(int look);
    void drawNotice();
    void redrawAll();
    void checkSize();
    void handleEvents();
    bool readInput();
    void waitForInput();

    SCREEN* screen_;
    termios original_;
    termios program_{};
    int wakeRead_;
    int wakeWrite_;
    ColorDepth depth_ = ColorDepth::kNone;
    int videoMode_ = 3;
    std::array<Glyph, 256> glyphs_{};
    std::string cursorStyle_;  // DECSCUSR with one parameter, where terminfo knows it
    std::string cursorStyleReset_;
    int shownCursor_ = -1;  // kHidden, kUnderline, kBlock, or -1 when not known
    FrameDiff diff_;
    KeyParser parser_;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
};

TerminalConsole::TerminalConsole(SCREEN* screen, const termios& original, int wakeRead, int wakeWrite)
    : screen_(screen), original_(original), wakeRead_(wakeRead), wakeWrite_(wakeWrite),
      parser_(currentTerminalKeyTable(), localeInputCharset(), escapeDelayFrom(std::getenv("ESCDELAY"))) {
    setUpModes();
    int colors = tigetnum("colors");
    videoMode_ = noColorRequested() || colors < 8 ? 7 : 3;
    depth_ = colorDepthOf(colors, tigetnum("pairs"), noColorRequested());
    setUpColors();
    glyphs_ = chooseGlyphs();
    setUpSequences();
    showCursor(kHidden);
    checkSize();
}

TerminalConsole::~TerminalConsole() {
    terminal_signals::restoreTerminal();
    terminal_signals::uninstall();
    delscreen(screen_);
    close(wakeRead_);
    close(wakeWrite_);
}

// Raw input (Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z arrive as bytes), no echo, no line-end
// translation, all eight bits; bytes are read here, so ncurses never looks at the input.
void TerminalConsole::setUpModes() {
    raw();
    noecho();
    nonl();
    typeahead(-1);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    tcgetattr(STDOUT_FILENO, &program_);
    program_.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | IXON | IXOFF);
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_);
    def_prog_mode();
    terminal_signals::setProgramModes(program_);
}

void TerminalConsole::setUpColors() {
    if (depth_ == ColorDepth::kNone) return;
    start_color();
    for (const auto& pair : colorPairs(depth_)) {
        init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.foreground),
                  static_cast<short>(pair.background));
    }
    // Whatever lies outside the 80 x 25 screen is black too, not the terminal's background.
    bkgdset(static_cast<chtype>(COLOR_PAIR(cellLook(7, 0, depth_).pair)) | ' ');
}

// The bytes that leave the terminal (for good or for a suspension) and take it back: plain
// attributes, the usual cursor, and the normal screen again, or a clear one where the
// terminal has no second screen.
void TerminalConsole::setUpSequences() {
    cursorStyle_ = terminfoString("Ss");
    cursorStyleReset_ = terminfoString("Se");
    std::string enter = terminfoString("smcup"), leave = terminfoString("rmcup");
    // CAN first: it cancels a sequence that a signal may have cut off halfway.
    std::string restore = "\x18" + terminfoString("sgr0") + cursorStyleReset_ + terminfoString("cnorm");
    terminal_signals::setSequences(restore + (leave.empty() ? terminfoString("clear") : leave), enter);
}

void TerminalConsole::checkSize() {
    int height = 0, width = 0;
    getmaxyx(stdscr, height, width);
    bool wasTooSmall = tooSmall_;
    tooSmall_ = height < kRows || width < kColumns;
    noticeShown_ = false;
    if (wasTooSmall && !tooSmall_) redrawAll();
}

void TerminalConsole::drawNotice() {
    if (noticeShown_) return;
    int height = 0, width = 0;
    getmaxyx(stdscr, height, width);
    erase();
    std::string size = "needs " + std::to_string(kColumns) + " x " + std::to_string(kRows) + ", has " +
                       std::to_string(width) + " x " + std::to_string(height);
    mvaddnstr(0, 0, "Terminal too small:", width);
    if (height > 1) mvaddnstr(1, 0, size.c_str(), width);
    showCursor(kHidden);
    refresh();
    noticeShown_ = true;
}

void TerminalConsole::redrawAll() {
    diff_.invalidate();
    erase();
    clearok(curscr, TRUE);
    shownCursor_ = -1;  // it may be anything now
}

void TerminalConsole::drawRun(const CellRun& run) {
    std::vector<cchar_t> cells(run.cells.size());
    for (std::size_t i = 0; i < run.cells.size(); ++i) {
        const Cell& cell = run.cells[i];
        CellLook look = cellLook(cell.foreground, cell.background, depth_);
        Glyph glyph = look.blank ? Glyph{L' ', A_NORMAL} : glyphs_[cell.code];
        attr_t attributes = glyph.attributes | (look.bold ? A_BOLD : 0) | (look.blink ? A_BLINK : 0) |
                            (look.dim ? A_DIM : 0) | (look.reverse ? A_REVERSE : 0);
        wchar_t text[2] = {glyph.character, L'\0'};
        setcchar(&cells[i], text, attributes, static_cast<short>(look.pair), nullptr);
    }
    mvadd_wchnstr(run.row - 1, run.column - 1, cells.data(), static_cast<int>(cells.size()));
}

// A hidden cursor is placed too, so the terminal's cursor stands where the screen's does.
void TerminalConsole::placeCursor(const Cursor& cursor) {
    move(cursor.row - 1, std::min(cursor.column, kColumns) - 1);
}

// Sends the cursor's look where it changes: hidden, or shown in the style DECSCUSR gives
// (a blinking block or underline, like the PC's), or where terminfo has no such style, as
// the normal cursor made very visible for a block and the normal one for an underline. Written at once,
// between ncurses' refreshes, so that it comes in its place among them.
void TerminalConsole::showCursor(int look) {
    if (look == shownCursor_) return;
    shownCursor_ = look;
    std::string normal = terminfoString("cnorm"), veryVisible = terminfoString("cvvis"), bytes;
    if (look == kHidden) bytes = terminfoString("civis");
    else if (!cursorStyle_.empty()) bytes = normal + tiparm(cursorStyle_.c_str(), look == kBlock ? 1 : 3);
    else bytes = look == kBlock ? normal + veryVisible : normal;
    writeAll(bytes);
}

void TerminalConsole::present() {
    handleEvents();
    if (tooSmall_) {
        drawNotice();
        return;
    }
    std::optional<Frame> frame = diff_.next(screen());
    if (!frame) return;
    int look = cursorLook(frame->cursor);
    if (look == kHidden) showCursor(kHidden);  // before the drawing, which it would follow
    for (const CellRun& run : frame->runs) drawRun(run);
    placeCursor(frame->cursor);
    refresh();
    showCursor(look);  // once it stands in its place
}

void TerminalConsole::beep() { ::beep(); }

// Takes in what the signal handlers reported: a new terminal size, or a resume after a
// suspension, both of which call for the whole screen again.
void TerminalConsole::handleEvents() {
    std::array<char, 64> events{};
    ssize_t count = 0;
    bool resized = false, resumed = false;
    while ((count = read(wakeRead_, events.data(), events.size())) > 0) {
        auto end = events.begin() + count;
        resized = resized || std::find(events.begin(), end, terminal_signals::kResized) != end;
        resumed = resumed || std::find(events.begin(), end, terminal_signals::kResumed) != end;
    }
    if (resized) {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            resizeterm(size.ws_row, size.ws_col);
        }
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
        parser_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), InputClock::now());
    }
    return count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN));
}

// Blocks until input, a signal's event, or the end of a wait for the rest of a sequence.
void TerminalConsole::waitForInput() {
    int timeout = -1;
    if (auto deadline = parser_.deadline()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - InputClock::now());
        timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), timeout) <= 0) return;
    if (fds[1].revents & POLLIN) present();  // which takes in the resize or resume
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !readInput()) terminal_signals::endBy(SIGHUP);
}

Key TerminalConsole::readKey() {
    present();
    for (;;) {
        std::optional<Input> input = parser_.next(InputClock::now());
        if (!input) {
            waitForInput();
            continue;
        }
        switch (input->kind) {
        case Input::Kind::kInterrupt: terminal_signals::endBy(SIGINT);
        case Input::Kind::kQuit: terminal_signals::endBy(SIGQUIT);
        case Input::Kind::kSuspend: raise(SIGTSTP); break;
        case Input::Kind::kKey:
            if (!tooSmall_) return input->key;
            break;
        }
    }
}

void TerminalConsole::startProgram(const std::string& path) {
    present();
    // Hand the terminal over as it is, still showing the hand-over message and on the same
    // screen (the alternate screen is not left), with the cursor at the bottom left.
    std::string handOver = terminfoString("sgr0") + cursorStyleReset_ + terminfoString("cnorm");
    std::string moveDown = terminfoString("cup");
    if (!moveDown.empty()) handOver += tiparm(moveDown.c_str(), getmaxy(stdscr) - 1, 0);
    writeAll(handOver);
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &original_);
    terminal_signals::releaseForExec();
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), arguments);
    terminal_signals::takeBack();
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_);
    redrawAll();
}

}  // namespace

std::unique_ptr<Console> startTerminalConsole(const std::string& term, const termios& original, std::string& error) {
    std::array<int, 2> wake{-1, -1};
    if (pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    // The handlers go in before ncurses starts, so that it leaves these signals to us.
    terminal_signals::install(STDOUT_FILENO, original, wake[1]);
    SCREEN* screen = newterm(term.c_str(), stdout, stdin);
    if (screen == nullptr) {
        terminal_signals::uninstall();
        tcsetattr(STDOUT_FILENO, TCSADRAIN, &original);
        for (int fd : wake) close(fd);
        error = "cannot start the terminal \"" + term + "\"";
        return nullptr;
    }
    return std::make_unique<TerminalConsole>(screen, original, wake[0], wake[1]);
}

}  // namespace platform
