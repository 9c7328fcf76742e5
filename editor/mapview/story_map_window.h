#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace editor {

class StoryMapModel;
class StoryMapScene;
class StoryMapView;

// "Карта сюжета": the whole game as cards and arrows. It shows the model and
// reports what the author does; the controller carries it out.
class StoryMapWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StoryMapWindow(const StoryMapModel& model, QWidget* parent = nullptr);

  const StoryMapModel& model() const { return model_; }
  StoryMapScene& scene() const { return *scene_; }
  StoryMapView& view() const { return *view_; }
  QLineEdit& search_field() const { return *search_; }
  QLabel& summary() const { return *summary_; }

  // Highlights the frame selected elsewhere and brings it into view.
  void ShowSelectedFrame(int frame);
  // Marks every card whose name or message holds `text` and brings the next
  // one into view; the number of cards found.
  int Search(const QString& text);
  // The whole map as an SVG document or a PNG picture.
  QByteArray RenderSvg() const;
  QByteArray RenderPng() const;
  void Print();

 signals:
  void frameClicked(int frame);
  void frameOpened(int frame);
  void linkDrawn(int frame, int port, int target);
  void cardMoved(int frame, QPointF corner);
  void arrangeRequested();
  // "svg" or "png".
  void exportRequested(const QString& format);
  void shownChanged(bool shown);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QToolButton* AddButton(const QString& caption, const QString& name, const QKeySequence& key);
  void BuildToolbar();
  void ConnectModel(const StoryMapModel& model);
  void OnSelectionChanged();
  void ShowSummary();

  const StoryMapModel& model_;
  StoryMapScene* scene_ = nullptr;
  StoryMapView* view_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* summary_ = nullptr;
  QWidget* toolbar_ = nullptr;
  // Selections the map makes itself are not the author's clicks.
  bool following_ = false;
  int search_from_ = -1;
};

}  // namespace editor
