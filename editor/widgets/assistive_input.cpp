#include "editor/widgets/assistive_input.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace editor {

namespace {

// What one watched control is going through, kept as a child of it.
class InputWatch : public QObject {
 public:
  explicit InputWatch(QObject* watched) : QObject(watched) { setObjectName(Name()); }

  static InputWatch* Of(const QObject& watched) {
    // Found by name: the class has no meta-object of its own to be cast by.
    return static_cast<InputWatch*>(
        watched.findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly));
  }
  static QString Name() { return QStringLiteral("InputWatch"); }

  bool typed = false;    // textEdited came first: the change was typed
  bool quiet = false;    // the editor itself is changing the control
  bool pending = false;  // toggled, and no click has followed yet
};

// Runs `change` with the control's watch told that the editor makes it.
template <typename Change>
void Quietly(const QObject& control, Change change) {
  InputWatch* watch = InputWatch::Of(control);
  const bool was = watch != nullptr && watch->quiet;
  if (watch != nullptr) {
    watch->quiet = true;
  }
  change();
  if (watch != nullptr) {
    watch->quiet = was;
  }
}

}  // namespace

void TreatSetTextAsTyping(QLineEdit& edit) {
  auto* watch = new InputWatch(&edit);
  // Typing sends textEdited just before textChanged; a text set otherwise
  // sends textChanged alone.
  QObject::connect(&edit, &QLineEdit::textEdited, watch, [watch] { watch->typed = true; });
  QObject::connect(&edit, &QLineEdit::textChanged, watch, [watch, &edit](const QString& text) {
    if (watch->typed) {
      watch->typed = false;
    } else if (!watch->quiet) {
      emit edit.textEdited(text);
    }
  });
}

void SetTextQuietly(QLineEdit& edit, const QString& text) {
  Quietly(edit, [&] { edit.setText(text); });
}

void TreatToggleAsClick(QAbstractButton& button) {
  auto* watch = new InputWatch(&button);
  // A click toggles first and then sends clicked; a toggle from outside sends
  // toggled alone, which is known once the event that toggled is over.
  QObject::connect(&button, &QAbstractButton::clicked, watch, [watch] { watch->pending = false; });
  QObject::connect(&button, &QAbstractButton::toggled, watch, [watch, &button](bool checked) {
    if (watch->quiet || (button.autoExclusive() && !checked)) {
      return;  // an exclusive button turned off by another one's click
    }
    watch->pending = true;
    QTimer::singleShot(0, watch, [watch, &button, checked] {
      if (!watch->pending || button.isChecked() != checked) {
        return;
      }
      watch->pending = false;
      // The click itself toggles: from the state before, for a check box;
      // an exclusive button that is on stays on and is clicked.
      if (!button.autoExclusive()) {
        SetCheckedQuietly(button, !checked);
      }
      button.click();
    });
  });
}

void SetCheckedQuietly(QAbstractButton& button, bool checked) {
  Quietly(button, [&] { button.setChecked(checked); });
}

namespace {

// Calls `take` with a row that was selected in `view` from outside. Pointing
// and the arrow keys move the current row along with the selection, though
// only after the selection has been told; so the selection is compared with
// the current row once the event that selected is over.
template <typename Take>
void OnSelectionFromOutside(QAbstractItemView& view, QObject& context, Take take) {
  const QPointer<QAbstractItemView> guarded(&view);
  QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, &context,
                   [guarded, &context, take](const QItemSelection& selected) {
                     if (selected.indexes().isEmpty()) {
                       return;
                     }
                     const QPersistentModelIndex row(selected.indexes().first());
                     QTimer::singleShot(0, &context, [guarded, row, take] {
                       if (guarded != nullptr && row.isValid() &&
                           guarded->selectionModel()->isSelected(row) &&
                           row != QPersistentModelIndex(guarded->currentIndex())) {
                         take(QModelIndex(row));
                       }
                     });
                   });
}

}  // namespace

void TreatSelectionAsChoice(QComboBox& combo) {
  OnSelectionFromOutside(*combo.view(), combo, [&combo](const QModelIndex& row) {
    combo.hidePopup();
    combo.setCurrentIndex(row.row());
    emit combo.activated(row.row());
  });
}

void TreatSelectionAsCurrent(QAbstractItemView& view) {
  OnSelectionFromOutside(view, view,
                         [&view](const QModelIndex& row) { view.setCurrentIndex(row); });
}

}  // namespace editor
