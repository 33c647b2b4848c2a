#pragma once
// The application object: form creation, the message loop and the error box.

#include "platform/Exceptions.h"
#include "platform/Hooks.h"
#include "platform/TComponent.h"
#include "platform/TForm.h"

#include <functional>
#include <memory>
#include <string>

class QApplication;

/// Shows an error: the title is the application's title.
using TErrorReporter = std::function<void(const std::string& title, const std::string& message)>;

/// The one application of the program (the global Application). It owns the forms it creates
/// and destroys them, the last created first, when Run ends.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    /// Creates the QApplication when the program has none yet.
    void Initialize();
    void SetTitle(const std::string& title) { title_ = title; }

    /// Constructs a T owned by the application, stores it in `reference`, then runs its
    /// OnCreate (an error escaping OnCreate is shown, and creation carries on). The first form
    /// created becomes the main form. An error escaping the constructor propagates.
    template <typename T> void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        FormCreated(form);
    }

    TForm* MainForm() const { return mainForm_; }

    /// Shows the main form and handles events until the main form closes or Terminate is
    /// called; then destroys the forms (each firing OnDestroy) and the QApplication it made.
    void Run();
    /// Has Run call `action` once, when the main form's first frame is on screen, or a second
    /// after Run began when no frame comes (a window that starts minimised): for work the first
    /// frame does not need.
    void AfterFirstFrame(std::function<void()> action) { afterFirstFrame_ = std::move(action); }
    /// Handles the events that are waiting, then returns.
    void ProcessMessages();
    /// Ends Run's loop (and any modal loop).
    void Terminate();
    bool Terminated() const { return terminated_; }

    /// Reports an error through the error reporter: by default a message box titled with the
    /// application's title and the same line on standard error.
    void ShowException(const Exception& error);

    /// Destroys every form and forgets the main form, Terminate and the work for after the
    /// first frame (tests start afresh).
    void DestroyForms();

private:
    friend class TForm;
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);

    std::unique_ptr<QApplication> ownApplication_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::function<void()> afterFirstFrame_;
};

extern TApplication* Application;

/// The error reporter in use (tests replace it with ScopedErrorReporter).
TErrorReporter& ErrorReporter();

/// Replaces the error reporter for its lifetime, e.g. with one that records the messages.
class ScopedErrorReporter : public gui::ScopedHook<TErrorReporter> {
public:
    explicit ScopedErrorReporter(TErrorReporter replacement)
        : ScopedHook(ErrorReporter(), std::move(replacement)) {}
};
