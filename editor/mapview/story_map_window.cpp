/*
 * Builds the story map window around one scene made from the model: a toolbar with search, zoom,
 * arrange, print and export, then the view and a summary line. The model's signals rebuild or
 * update the scene and refresh the summary. The scene's and view's signals are re-emitted as the
 * window's own, so the controller listens only here. following_ hides selections the window makes
 * itself from frameClicked, and search_from_ remembers the last centered match so Enter walks on
 * through the matches.
 */
#include "editor/mapview/story_map_window.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/map/story_map_model.h"
#include "editor/mapview/map_card_item.h"
#include "editor/mapview/story_map_scene.h"
#include "editor/mapview/story_map_view.h"

namespace editor {

namespace {

// A PNG larger than this on either side is drawn smaller.
constexpr double kLargestPicture = 12000;

// An empty text would match every card, so Search never calls this with one.
bool CardHolds(const StoryCard& card, const QString& text) {
  return QString::fromStdString(card.name).contains(text, Qt::CaseInsensitive) ||
         QString::fromStdString(card.excerpt).contains(text, Qt::CaseInsensitive);
}

}  // namespace

StoryMapWindow::StoryMapWindow(const StoryMapModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("StoryMapWindow"));
  setWindowTitle(QStringLiteral("Карта сюжета"));
  resize(1000, 680);
  // The scene is made before the view, which needs it; the window is parent of both.
  scene_ = new StoryMapScene(model, this);
  view_ = new StoryMapView(*scene_, this);
  view_->setObjectName(QStringLiteral("StoryMapView"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("StoryMapSummary"));
  // toolbar_ must exist before the layout adds it.
  BuildToolbar();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(toolbar_);
  layout->addWidget(view_, 1);
  layout->addWidget(summary_);

  connect(scene_, &QGraphicsScene::selectionChanged, this, &StoryMapWindow::OnSelectionChanged);
  connect(scene_, &StoryMapScene::cardOpened, this, &StoryMapWindow::frameOpened);
  connect(scene_, &StoryMapScene::cardMoved, this, &StoryMapWindow::cardMoved);
  connect(view_, &StoryMapView::openRequested, this, &StoryMapWindow::frameOpened);
  connect(view_, &StoryMapView::linkDrawn, this, &StoryMapWindow::linkDrawn);
  // Last, once scene_ and search_ exist for the handlers; the summary stays empty until the
  // model's first signal.
  ConnectModel(model);
}

QToolButton* StoryMapWindow::AddButton(const QString& caption, const QString& name,
                                       const QKeySequence& key) {
  auto* button = new QToolButton(toolbar_);
  button->setText(caption);
  button->setObjectName(name);
  button->setAccessibleName(caption);
  // An empty key leaves the button without a shortcut or a key in its tooltip.
  if (!key.isEmpty()) {
    button->setShortcut(key);
    button->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                       QStringLiteral(")"));
  }
  toolbar_->layout()->addWidget(button);
  return button;
}

void StoryMapWindow::BuildToolbar() {
  toolbar_ = new QWidget(this);
  auto* row = new QHBoxLayout(toolbar_);
  row->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit(toolbar_);
  search_->setObjectName(QStringLiteral("StoryMapSearch"));
  search_->setAccessibleName(QStringLiteral("Поиск по имени или тексту"));
  search_->setPlaceholderText(QStringLiteral("Поиск по имени или тексту (Ctrl+F)"));
  search_->setClearButtonEnabled(true);
  // The clear button is Qt's own, but a screen reader still reads it out.
  for (auto* clear : search_->findChildren<QToolButton*>()) {
    clear->setAccessibleName(QStringLiteral("Очистить поиск"));
  }
  row->addWidget(search_, 1);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Typing restarts the search from the first match.
    search_from_ = -1;
    Search(text);
  });
  // Enter keeps search_from_, so each press centers the match after the last one, wrapping to the
  // first.
  connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
  // Escape closes the window from any focused child.
  auto* close_key = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close_key, &QShortcut::activated, this, &QWidget::close);
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] {
    search_->setFocus();
    search_->selectAll();
  });

  // An empty QKeySequence means no shortcut; the toolbar's 1.25 and 0.8 steps undo each other
  // exactly.
  const struct {
    const char* caption;
    const char* name;
    QKeySequence key;
    std::function<void()> run;
  } buttons[] = {
      {"Крупнее", "StoryMapZoomIn", QKeySequence::ZoomIn, [this] { view_->ZoomBy(1.25); }},
      {"Мельче", "StoryMapZoomOut", QKeySequence::ZoomOut, [this] { view_->ZoomBy(0.8); }},
      {"Вся карта", "StoryMapFit", QKeySequence(Qt::CTRL | Qt::Key_0), [this] { view_->FitAll(); }},
      {"Упорядочить", "StoryMapArrange", QKeySequence(Qt::CTRL | Qt::Key_L),
       [this] { emit arrangeRequested(); }},
      {"Печать", "StoryMapPrint", QKeySequence::Print, [this] { Print(); }},
      {"Сохранить SVG", "StoryMapSvg", QKeySequence(),
       [this] { emit exportRequested(QStringLiteral("svg")); }},
      {"Сохранить PNG", "StoryMapPng", QKeySequence(),
       [this] { emit exportRequested(QStringLiteral("png")); }},
  };
  for (const auto& item : buttons) {
    QToolButton* button =
        AddButton(QString::fromUtf8(item.caption), QString::fromUtf8(item.name), item.key);
    connect(button, &QToolButton::clicked, this, item.run);
  }
}

void StoryMapWindow::ConnectModel(const StoryMapModel& model) {
  connect(&model, &StoryMapModel::graphReset, this, [this] {
    scene_->Reset();
    // A reset makes new card items, so a standing search is run again to mark them.
    if (!search_->text().isEmpty()) {
      Search(search_->text());
    }
    ShowSummary();
  });
  connect(&model, &StoryMapModel::cardChanged, this, [this](int frame) {
    scene_->UpdateCard(frame);
    ShowSummary();
  });
  connect(&model, &StoryMapModel::findingsChanged, this, [this] {
    scene_->UpdateFindings();
    ShowSummary();
  });
  // Places and thumbnails change no counts, so the summary is left as it is.
  connect(&model, &StoryMapModel::placesChanged, scene_, &StoryMapScene::UpdatePlaces);
  connect(&model, &StoryMapModel::thumbnailsChanged, scene_, &StoryMapScene::UpdateThumbnails);
}

void StoryMapWindow::ShowSummary() {
  const StoryGraph& graph = model_.graph();
  int unreachable = 0;
  int dead_ends = 0;
  int broken = 0;
  // Unreachable and dead-end cards count once each, broken links one per link.
  for (const StoryCard& card : graph.cards) {
    unreachable += card.findings.unreachable ? 1 : 0;
    dead_ends += card.findings.no_way_on ? 1 : 0;
    broken += static_cast<int>(std::count_if(card.links.begin(), card.links.end(),
                                             [](const StoryLink& link) { return link.broken(); }));
  }
  summary_->setText(QStringLiteral("Кадров: %1, связей: %2, оборванных: %3, недостижимых: %4, "
                                   "тупиков: %5")
                        .arg(graph.cards.size())
                        .arg(graph.link_count())
                        .arg(broken)
                        .arg(unreachable)
                        .arg(dead_ends));
}

void StoryMapWindow::OnSelectionChanged() {
  if (following_) {
    return;
  }
  const auto selected = scene_->selectedItems();
  // Only a single selected item can be a click; several or none report nothing.
  if (selected.size() != 1) {
    return;
  }
  if (const auto* card = dynamic_cast<MapCardItem*>(selected.front())) {
    emit frameClicked(card->frame());
  }
}

void StoryMapWindow::ShowSelectedFrame(int frame) {
  // following_ covers the selection changes below, so OnSelectionChanged does not echo the frame
  // back as frameClicked.
  following_ = true;
  scene_->clearSelection();
  // Without a card for the frame, nothing stays selected.
  if (MapCardItem* card = scene_->card(frame)) {
    card->setSelected(true);
    view_->ensureVisible(card, 40, 40);
  }
  following_ = false;
}

int StoryMapWindow::Search(const QString& text) {
  const auto& cards = model_.graph().cards;
  int found = 0;
  int next = -1;
  // The next match is the first one after search_from_, else the first overall. Example: matches
  // 2, 5 and 8 with search_from_ 5 give 8; with search_from_ 8 they give 2.
  for (int frame = 0; frame < scene_->card_count(); ++frame) {
    // cards is indexed by the scene's frame numbers, so the model must hold at least card_count()
    // cards; an empty text unmarks every card.
    const bool matched = !text.isEmpty() && CardHolds(cards[static_cast<std::size_t>(frame)], text);
    scene_->card(frame)->SetMatched(matched);
    found += matched ? 1 : 0;
    if (matched && (next < 0 || (next <= search_from_ && frame > search_from_))) {
      next = frame;
    }
  }
  // With no match, search_from_ and the view stay put.
  if (next >= 0) {
    search_from_ = next;
    view_->centerOn(scene_->card(next));
  }
  return found;
}

QByteArray StoryMapWindow::RenderSvg() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QRectF area = scene_->sceneRect();
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(area.size().toSize());
  // A view box from 0,0 and a target rect from 0,0 put the map's top-left at the SVG origin
  // whatever its scene coordinates.
  svg.setViewBox(QRectF(QPointF(0, 0), area.size()));
  svg.setTitle(QStringLiteral("Карта сюжета"));
  QPainter painter(&svg);
  scene_->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
  // Ending the painter finishes the SVG in bytes before they are returned.
  painter.end();
  return bytes;
}

QByteArray StoryMapWindow::RenderPng() const {
  const QRectF area = scene_->sceneRect();
  // Only shrinks: the longer side is capped at kLargestPicture, and the 1.0 in max guards an empty
  // scene. Example: a 24000×6000 map gives 0.5 and a 12000×3000 picture.
  const double scale =
      std::min(1.0, kLargestPicture / std::max({area.width(), area.height(), 1.0}));
  // At least 1×1, even for an empty scene.
  QImage picture((area.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // RGB32 has no alpha, so white is painted first as the background.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  scene_->render(&painter, QRectF(picture.rect()), area);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

void StoryMapWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  QPainter painter(&printer);
  // An empty target lets render() fill the page, keeping the map's aspect ratio.
  scene_->render(&painter, QRectF(), scene_->sceneRect());
}

void StoryMapWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The keys walk, zoom and open cards at once.
  view_->setFocus();
  // shownChanged follows the base class handling: true here, false in hideEvent.
  emit shownChanged(true);
}

void StoryMapWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit shownChanged(false);
}

}  // namespace editor
