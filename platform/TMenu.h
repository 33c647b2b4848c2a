#pragma once
// The main menu and its items.

#include "platform/TComponent.h"
#include "platform/TControl.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

/// A menu command or submenu. Classic semantics: a click never changes Checked by itself (the
/// program sets it); checking a radio item unchecks the other radio items of the same parent
/// and GroupIndex; an item with sub-items runs its own OnClick when its submenu opens. An item
/// destroys its sub-items; each item also leaves its owner's and parent's lists when destroyed.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    std::string Caption() const { return caption_; }
    /// "-" makes the item a separator line.
    void SetCaption(const std::string& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool RadioItem() const { return radio_; }
    void SetRadioItem(bool radio);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    /// A key sequence such as "Ctrl+N" or "F1", shown beside the caption; "" for none.
    const std::string& ShortCut() const { return shortCut_; }
    void SetShortCut(const std::string& shortCut);

    /// Appends a sub-item (taking it from its former parent).
    void Add(TMenuItem* item);
    /// Takes a sub-item out without destroying it.
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    /// Sub-item `index`, or nullptr outside 0 .. Count() - 1.
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }

    /// Runs OnClick as a click would, when the item is enabled.
    void Click();

    TNotifyEvent OnClick;

    /// The Qt action behind the item, and its submenu once it has sub-items (for tests).
    QAction* Action() const { return action_.get(); }
    QMenu* Submenu() const { return submenu_.get(); }

private:
    friend class TMainMenu;
    QWidget* Container();
    QActionGroup* GroupFor(int groupIndex);
    void JoinGroup();
    void ShowCheck();
    void Triggered();

    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> submenu_;
    QPointer<QMenuBar> bar_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::map<int, QActionGroup*> groups_;
    std::string caption_;
    std::string shortCut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool radio_ = false;
    int groupIndex_ = 0;
};

/// The menu bar of a form: the sub-items of Items() are the bar's titles.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    TMenuItem* Items() const { return root_.get(); }
    QMenuBar* MenuBar() const;

private:
    QPointer<QMenuBar> bar_;
    std::unique_ptr<TMenuItem> root_;
};
