"""The programs measured side by side, and how each is driven: what its first complete
frame looks like, how to reach a text field, what shows a typed key, and what Escape does."""

import os

ESCAPE = b"\x1b"
F10 = b"\x1b[21~"


def maintenance_menu(session):
    screen = session.screen
    return ("M E N U   M A I N T E N A N C E" in screen.text(3)
            and "C)  Modify the Program Configuration" in screen.text(13)
            and "Version 4.7" in screen.text(20)
            and "One Moment Please" not in screen.text(24)
            and screen.text(25).endswith("╝"))


def main_menu_list(session):
    screen = session.screen
    return ("CREATE OR MODIFY THE MAIN MENU AND THE PASSWORDS" in screen.text(3)
            and "Main Menu Title [" in screen.text(6)
            and "M)" in screen.text(21) and "Z)" in screen.text(21))


def sub_menu_list(session):
    screen = session.screen
    return ("Type the Letter of the Sub Menu You Wish to Update" in screen.text(5)
            and "M)" in screen.text(21) and "Z)" in screen.text(21))


def sub_menu_page(number):
    last_letter, page_key = ("M", "[F10]") if number == 1 else ("Z", "PREVIOUS")

    def shown(session):
        screen = session.screen
        return ("CREATE OR MODIFY THE SUB-MENU" in screen.text(3)
                and f"{last_letter})" in screen.text(20) and page_key in screen.text(22))
    return shown


def configuration_editor(session):
    return "To erase the password" in session.screen.text(24)


def bare_border(session):
    screen = session.screen
    return (screen.text(1).startswith("╔") and screen.text(1).endswith("╗")
            and screen.text(25).startswith("╚") and screen.text(25).endswith("╝"))


def dialog_box(session):
    return session.screen.contains("<  OK  >") and session.screen.contains("<Cancel>")


def whiptail_box(session):
    return session.screen.contains("<Ok>") and session.screen.contains("<Cancel>")


class Peer:
    """A program to measure. `field_keys` lead from the first frame to a text field (empty:
    the first frame has one); `field_row` is where the typed text shows (None: anywhere);
    a program that `exits_on_escape` has its Escape timed to its last output."""

    def __init__(self, name, argv, ready, escape_done, field_keys=b"", field_ready=None,
                 field_row=None, exits_on_escape=False, note="", keyboard_protocol=False):
        self.name, self.argv, self.ready, self.escape_done = name, argv, ready, escape_done
        # A terminal that answers the keyboard protocol's query; it then sends Escape as
        # CSI 27 u, which leaves nothing to wait for.
        self.keyboard_protocol = keyboard_protocol
        self.escape = b"\x1b[27u" if keyboard_protocol else ESCAPE
        self.field_keys, self.field_ready, self.field_row = field_keys, field_ready, field_row
        self.exits_on_escape, self.note = exits_on_escape, note

    def shows_typed(self, session, typed):
        if self.field_row is not None:
            return typed in session.screen.text(self.field_row)
        return session.screen.contains(typed)


def floor(binary):
    def redrawn(session):
        return bare_border(session) and session.screen.text(2)[1:4] == "   "
    return Peer("floor", [binary], bare_border, redrawn,
                note="raw terminal, one write per frame, echoes each byte; Escape rewrites the frame")


def dialog_peers(binary):
    inputbox = Peer("dialog --inputbox", [binary, "--inputbox", "Main menu title", "8", "60"],
                    dialog_box, lambda session: session.eof, exits_on_escape=True,
                    note="Escape ends dialog")
    form = Peer("dialog --form", [binary, "--form", "Main menu", "10", "70", "2",
                                  "Title:", "1", "1", "", "1", "10", "51", "0",
                                  "Entry A:", "2", "1", "", "2", "10", "19", "0"],
                dialog_box, lambda session: session.eof, exits_on_escape=True,
                note="Escape ends dialog")
    return [inputbox, form]


def whiptail_peer(binary):
    return Peer("whiptail --inputbox", [binary, "--inputbox", "Main menu title", "8", "60"],
                whiptail_box, lambda session: session.eof, exits_on_escape=True,
                note="Escape ends whiptail")


def ours(binary):
    return Peer("menumaint", [binary], maintenance_menu, maintenance_menu,
                field_keys=b"A", field_ready=main_menu_list, field_row=6,
                note="text field: the main menu title; Escape saves and redraws the maintenance menu")


def ours_with_keyboard_protocol(binary):
    return Peer("menumaint, keyboard protocol", [binary], maintenance_menu, maintenance_menu,
                field_keys=b"A", field_ready=main_menu_list, field_row=6, keyboard_protocol=True,
                note="the same, on a terminal that answers the progressive keyboard protocol's query: "
                     "Escape comes as CSI 27 u and is acted on at once")


def available(path):
    return path is not None and os.access(path, os.X_OK)
