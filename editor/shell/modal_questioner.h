#pragma once

#include "questioner.h"

namespace editor {

// Asks in modal boxes over the window the author is working in.
class ModalQuestioner : public Questioner {
 public:
  bool Confirm(const std::string& question) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& proposed) override;
};

}  // namespace editor
