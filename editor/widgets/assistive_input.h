#pragma once

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QString;

namespace editor {

// A screen reader or another assistive tool changes controls through the
// accessibility interface, which sets a field's text, toggles a button or
// selects an entry without the signals that typing or a click send. The
// editor writes on those signals, so each helper below turns such a change
// into the signal the author's own hand would have sent. Changes the editor
// itself makes to show a frame go through the quiet setters, so that showing
// writes nothing.

// Text set from outside is reported through textEdited, as typing is.
void TreatSetTextAsTyping(QLineEdit& edit);
void SetTextQuietly(QLineEdit& edit, const QString& text);

// A toggle from outside is turned into a click: the button's clicked signal
// and its button group's, with the state the toggle asked for.
void TreatToggleAsClick(QAbstractButton& button);
void SetCheckedQuietly(QAbstractButton& button, bool checked);

// An entry selected in the list from outside is chosen, as a click on it
// chooses it: the box takes it and sends activated.
void TreatSelectionAsChoice(QComboBox& combo);

// A row selected from outside becomes the current one, as a click makes it.
void TreatSelectionAsCurrent(QAbstractItemView& view);

}  // namespace editor
