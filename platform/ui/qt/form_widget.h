// A page or dialog model drawn as Qt widgets: groups in columns, rows of
// controls, labels with their buddies, tab order as the model lists the
// controls. The user's actions go to the model; after each change the
// widgets are set from the model again.
#pragma once
#include <functional>
#include <map>

#include <QWidget>

#include "framework/pages/form.h"

namespace tabulyx::ui::qt {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(framework::pages::Form& form, QWidget* parent = nullptr);
  ~FormWidget() override;

  // The widget of control `id`, or null.
  QWidget* WidgetFor(int id) const;
  // Called after every update from the model.
  void SetAfterSync(std::function<void()> after) { after_sync_ = std::move(after); }
  // Model to widgets.
  void Sync();

 private:
  QWidget* Create(const framework::pages::Control& control);
  QWidget* BuildGroup(const framework::pages::LayoutGroup& group);

  framework::pages::Form& form_;
  std::map<int, QWidget*> widgets_;
  std::function<void()> after_sync_;
  bool syncing_ = false;
};

// Qt text from the model's UTF-16 and back.
QString ToQString(const std::u16string& text);
std::u16string FromQString(const QString& text);

}  // namespace tabulyx::ui::qt
