// The application object running a macro on this thread, as a macro
// reaches its global Application: set for the length of Application.Run,
// one slot per kind of application (Excel, PowerPoint, ...).
#pragma once

namespace tabulyx::office::vba {

template <class App>
class CurrentApplication {
 public:
  // The application running a macro on this thread; null outside Run.
  static App* Get() { return Slot(); }

  // Makes `app` the current one for the life of the scope (Run inside Run
  // gets the outer one back afterwards).
  class Scope {
   public:
    explicit Scope(App* app) : previous_(Slot()) { Slot() = app; }
    ~Scope() { Slot() = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    App* previous_;
  };

 private:
  static App*& Slot() {
    thread_local App* current = nullptr;
    return current;
  }
};

}  // namespace tabulyx::office::vba
