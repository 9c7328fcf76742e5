/*
 * Builds one property panel: it takes an object name from its PanelId, gets a fixed width, and has
 * four tab buttons and "Переменные" placed at fixed spots near its bottom. Clicking a tab emits
 * tabClicked with that tab's panel, and the tab for the panel's own id is drawn bold, underlined
 * and navy. The buttons are stored in tabs_ by enum value, which is what tab_button and
 * SetTabButtonsVisible look up.
 */
#include "editor/widgets/property_panel.h"
#include "editor/widgets/window_helpers.h"

#include <QPushButton>

namespace editor {

namespace {

struct TabDesign {
  PanelId panel;
  const char* caption;
  const char* object_name;
  QRect geometry;
};

// Two rows of two tabs, each 91 wide at x 0 and 92, so they fit the 185-pixel width; each PanelId
// appears exactly once.
constexpr std::array<TabDesign, 4> kTabs = {{
    {PanelId::kText, "Текст", "TextTab", QRect(0, 421, 91, 22)},
    {PanelId::kFrame, "Кадр", "FrameTab", QRect(92, 421, 91, 22)},
    {PanelId::kActions, "Действия", "ActionsTab", QRect(0, 443, 91, 22)},
    {PanelId::kObjects, "Объекты", "ObjectsTab", QRect(92, 443, 91, 22)},
}};

// kObjects breaks out to the shared return, so it and any value outside the enum both get
// "objects".
const char* PanelObjectName(PanelId id) {
  switch (id) {
    case PanelId::kFrame:
      return "kadr_properties";
    case PanelId::kText:
      return "text_properties";
    case PanelId::kActions:
      return "work_properties";
    case PanelId::kObjects:
      break;
  }
  return "objects";
}

}  // namespace

PropertyPanel::PropertyPanel(PanelId id, QWidget* parent) : QWidget(parent), id_(id) {
  setObjectName(QString::fromLatin1(PanelObjectName(id)));
  setFixedWidth(kWidth);
  setAutoFillBackground(true);
  for (const TabDesign& design : kTabs) {
    auto* button = PlaceButton(this, QString::fromUtf8(design.caption),
                               QString::fromLatin1(design.object_name), design.geometry);
    if (design.panel == id) {
      // The tab of the panel itself is marked.
      QFont font = button->font();
      font.setBold(true);
      font.setUnderline(true);
      button->setFont(font);
      button->setStyleSheet(QStringLiteral("color: navy;"));
    }
    // Copied per iteration so that each lambda captures its own tab's panel by value.
    const PanelId target = design.panel;
    connect(button, &QPushButton::clicked, this, [this, target] { emit tabClicked(target); });
    // Indexed by enum value, not by position in kTabs; since every PanelId occurs once, all four
    // slots are filled before SetTabButtonsVisible dereferences them.
    tabs_[static_cast<std::size_t>(design.panel)] = button;
  }
  variables_ = PlaceButton(this, QStringLiteral("Переменные"), QStringLiteral("VariablesButton"),
                           QRect(0, 466, 184, 19));
  connect(variables_, &QPushButton::clicked, this, &PropertyPanel::variablesClicked);
}

void PropertyPanel::SetTabButtonsVisible(bool visible) {
  for (QPushButton* tab : tabs_) {
    tab->setVisible(visible);
  }
}

}  // namespace editor
