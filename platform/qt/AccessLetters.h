#pragma once

// The classic dialog's rule for controls that take no typed characters
// (push buttons, radio buttons): a letter or digit typed there without Alt
// is an access key, as if Alt were held. It presses the window's button, or
// shows the page control's tab, whose caption underlines that character.

class QKeyEvent;
class QWidget;

// True if the key was such a character and a control of the window took it.
bool AnswerAccessLetter(QWidget* control, const QKeyEvent& event);
