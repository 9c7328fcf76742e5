#pragma once

#include <QObject>
#include <QPointF>

#include <filesystem>
#include <functional>
#include <optional>

namespace editor {

class Messenger;
class StoryMapModel;
class StoryMapWindow;
class Workspace;

// Carries out what the author does on the story map: a click selects the
// frame, a double click opens its frame window, a drawn link sets the
// answer's or the dialog's action with the command the actions panel uses, a
// moved card and "Упорядочить" write "Карта.ini", each one undoable edit. The
// map follows the project only while its window is shown.
class StoryMapController : public QObject {
  Q_OBJECT

 public:
  // Asks where to save an export of `format` ("svg", "png"); nothing when
  // the author cancels.
  using ExportTarget = std::function<std::optional<std::filesystem::path>(const QString& format)>;

  StoryMapController(Workspace& workspace, StoryMapModel& model, StoryMapWindow& window,
                     Messenger& messenger, std::function<void()> show_frame_window,
                     ExportTarget export_target, QObject* parent = nullptr);

  // Shows the map of the open project, or says that none is open.
  void Open();

 private:
  void DrawLink(int frame, int port, int target);
  void MoveCard(int frame, QPointF corner);
  void Arrange();
  void Export(const QString& format);
  bool Report(const std::string& problem);

  Workspace& workspace_;
  StoryMapModel& model_;
  StoryMapWindow& window_;
  Messenger& messenger_;
  std::function<void()> show_frame_window_;
  ExportTarget export_target_;
};

}  // namespace editor
