// A page or dialog model drawn as Qt widgets: groups in columns, rows of
// controls, labels with their buddies, tab order as the model lists the
// controls. The user's actions go to the model; after each change the
// widgets are set from the model again.
#pragma once
#include <functional>
#include <map>

#include <QWidget>

#include "framework/pages/form.h"

namespace tabulyx::framework::pages::qt {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& form, QWidget* parent = nullptr);
  ~FormWidget() override;

  // The widget of control `id`, or null.
  QWidget* WidgetFor(int id) const;
  // Called after every update from the model.
  void SetAfterSync(std::function<void()> after) { after_sync_ = std::move(after); }
  // Model to widgets.
  void Sync();

 private:
  QWidget* Create(const Control& control);
  QWidget* BuildGroup(const LayoutGroup& group);

  Form& form_;
  std::map<int, QWidget*> widgets_;
  std::function<void()> after_sync_;
  bool syncing_ = false;
};

}  // namespace tabulyx::framework::pages::qt
