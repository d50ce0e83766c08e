"""A small model of the terminal screen that the benchmark drives: enough of xterm's control
sequences to tell when a program's frame is complete, never used to judge colours."""

import codecs

ERASE = " "


class Screen:
    """Text cells of a rows x columns terminal, fed with the bytes a program writes."""

    def __init__(self, rows=25, columns=80):
        self.rows, self.columns = rows, columns
        self.cells = [[ERASE] * columns for _ in range(rows)]
        self.saved_main = None
        self.row = self.column = 0
        self.saved_cursor = (0, 0)
        self.wrap_pending = False
        self.top, self.bottom = 0, rows - 1
        self.last_char = ERASE
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.state = "ground"
        self.params = ""
        self.queries = []  # device status reports asked for, answered by the session

    def resize(self, rows, columns):
        cells = [[ERASE] * columns for _ in range(rows)]
        for r in range(min(rows, self.rows)):
            cells[r][: min(columns, self.columns)] = self.cells[r][: min(columns, self.columns)]
        self.cells, self.rows, self.columns = cells, rows, columns
        self.top, self.bottom = 0, rows - 1
        self._move(self.row, self.column)

    def text(self, row):
        """Row 1 to rows as a string."""
        return "".join(self.cells[row - 1])

    def contains(self, needle):
        return any(needle in "".join(line) for line in self.cells)

    def dump(self):
        return "\n".join("".join(line) for line in self.cells)

    def feed(self, data):
        for ch in self.decoder.decode(data):
            getattr(self, "_" + self.state)(ch)

    # States of the escape-sequence parser.
    def _ground(self, ch):
        if ch == "\x1b":
            self.state = "escape"
        elif ch >= " " and ch != "\x7f":
            self._print(ch)
        else:
            self._control(ch)

    def _escape(self, ch):
        self.state = "ground"
        if ch == "[":
            self.state, self.params = "csi", ""
        elif ch == "]":
            self.state = "osc"
        elif ch in "()*+#%":
            self.state = "skip_one"
        elif ch == "M":
            self._reverse_index()
        elif ch == "D":
            self._index()
        elif ch == "E":
            self.column = 0
            self._index()
        elif ch == "7":
            self.saved_cursor = (self.row, self.column)
        elif ch == "8":
            self._move(*self.saved_cursor)
        elif ch == "c":
            self.__init__(self.rows, self.columns)

    def _skip_one(self, ch):
        self.state = "ground"

    def _osc(self, ch):
        if ch == "\x07":
            self.state = "ground"
        elif ch == "\x1b":
            self.state = "skip_one"

    def _csi(self, ch):
        if " " <= ch <= "?":
            self.params += ch
            return
        self.state = "ground"
        if "@" <= ch <= "~":
            self._dispatch(ch, self.params)

    # Printing and control characters.
    def _print(self, ch):
        if self.wrap_pending:
            self.column = 0
            self._index()
            self.wrap_pending = False
        self.cells[self.row][self.column] = ch
        self.last_char = ch
        if self.column == self.columns - 1:
            self.wrap_pending = True
        else:
            self.column += 1

    def _control(self, ch):
        if ch == "\r":
            self._move(self.row, 0)
        elif ch in "\n\x0b\x0c":
            self.wrap_pending = False
            self._index()
        elif ch == "\b":
            self._move(self.row, self.column - 1)
        elif ch == "\t":
            self._move(self.row, (self.column // 8 + 1) * 8)

    def _move(self, row, column):
        self.row = max(0, min(self.rows - 1, row))
        self.column = max(0, min(self.columns - 1, column))
        self.wrap_pending = False

    def _index(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        if self.row == self.top:
            self._scroll_down(1)
        elif self.row > 0:
            self.row -= 1

    def _blank_line(self):
        return [ERASE] * self.columns

    def _scroll_up(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(self.bottom, self._blank_line())

    def _scroll_down(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[self.bottom]
            self.cells.insert(top, self._blank_line())

    # Control sequences.
    def _dispatch(self, final, params):
        private = params.startswith("?") or params.startswith(">")
        numbers = [int(p) if p.isdigit() else 0 for p in params.lstrip("?>=").split(";")]
        n = max(1, numbers[0])
        second = max(1, numbers[1]) if len(numbers) > 1 else 1
        if private:
            if final in "hl" and 1049 in numbers:
                self._alternate_screen(final == "h")
            elif final == "u" and params == "?":
                self.queries.append("keyboard protocol")
            return
        handler = self._handlers(numbers).get(final)
        if handler:
            handler(n, second, numbers[0])

    def _handlers(self, numbers):
        return {
            "H": lambda n, m, raw: self._move(n - 1, m - 1),
            "f": lambda n, m, raw: self._move(n - 1, m - 1),
            "A": lambda n, m, raw: self._move(self.row - n, self.column),
            "B": lambda n, m, raw: self._move(self.row + n, self.column),
            "C": lambda n, m, raw: self._move(self.row, self.column + n),
            "D": lambda n, m, raw: self._move(self.row, self.column - n),
            "E": lambda n, m, raw: self._move(self.row + n, 0),
            "F": lambda n, m, raw: self._move(self.row - n, 0),
            "G": lambda n, m, raw: self._move(self.row, n - 1),
            "`": lambda n, m, raw: self._move(self.row, n - 1),
            "d": lambda n, m, raw: self._move(n - 1, self.column),
            "J": lambda n, m, raw: self._erase_display(raw),
            "K": lambda n, m, raw: self._erase_line(raw),
            "X": lambda n, m, raw: self._fill(self.row, self.column, self.column + n),
            "b": lambda n, m, raw: [self._print(self.last_char) for _ in range(n)],
            "@": lambda n, m, raw: self._insert_chars(n),
            "P": lambda n, m, raw: self._delete_chars(n),
            "L": lambda n, m, raw: self._lines(n, insert=True),
            "M": lambda n, m, raw: self._lines(n, insert=False),
            "S": lambda n, m, raw: self._scroll_up(n),
            "T": lambda n, m, raw: self._scroll_down(n),
            "r": lambda n, m, raw: self._region(numbers),
            "n": lambda n, m, raw: self.queries.append(raw),
            "c": lambda n, m, raw: self.queries.append("c"),
        }

    def _fill(self, row, start, end):
        end = min(end, self.columns)
        self.cells[row][start:end] = [ERASE] * (end - start)

    def _erase_display(self, mode):
        if mode == 0:
            self._fill(self.row, self.column, self.columns)
            rows = range(self.row + 1, self.rows)
        elif mode == 1:
            self._fill(self.row, 0, self.column + 1)
            rows = range(0, self.row)
        else:
            rows = range(self.rows)
        for r in rows:
            self.cells[r] = self._blank_line()

    def _erase_line(self, mode):
        if mode == 0:
            self._fill(self.row, self.column, self.columns)
        elif mode == 1:
            self._fill(self.row, 0, self.column + 1)
        else:
            self._fill(self.row, 0, self.columns)

    def _insert_chars(self, n):
        line = self.cells[self.row]
        line[self.column:self.column] = [ERASE] * n
        del line[self.columns:]

    def _delete_chars(self, n):
        line = self.cells[self.row]
        del line[self.column:self.column + n]
        line.extend([ERASE] * (self.columns - len(line)))

    def _lines(self, n, insert):
        if not self.top <= self.row <= self.bottom:
            return
        if insert:
            self._scroll_down(n, top=self.row)
        else:
            self._scroll_up(n, top=self.row)

    def _region(self, numbers):
        top = max(1, numbers[0])
        bottom = numbers[1] if len(numbers) > 1 and numbers[1] > 0 else self.rows
        self.top, self.bottom = top - 1, min(self.rows, bottom) - 1
        self._move(0, 0)

    def _alternate_screen(self, enter):
        if enter and self.saved_main is None:
            self.saved_main = self.cells
            self.cells = [self._blank_line() for _ in range(self.rows)]
        elif not enter and self.saved_main is not None:
            self.cells, self.saved_main = self.saved_main, None
