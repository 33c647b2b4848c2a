// Menu items with the classic semantics: the program owns the check marks.

#include "FormFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

using testing_support::ProcessEvents;

// The form is passed as owner to the menu and to every item, so the tests hold plain pointers. The
// handlers record the clicked names in order, which lets a test check both which items ran and
// when.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        menu = new TMainMenu(form.get());
        game = Item("Game");
        menu->Items()->Add(game);
        form->SetMenu(menu);
    }

    // Without a parent the item stays unattached, as the top-level one does until SetUp adds it to
    // the menu. The caption doubles as the name that a click records.
    TMenuItem* Item(const std::string& caption, TMenuItem* parent = nullptr) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        item->SetName(caption);
        item->OnClick = [this](TObject* sender) {
            clicks.push_back(static_cast<TMenuItem*>(sender)->Name());
        };
        if (parent)
            parent->Add(item);
        return item;
    }

    std::unique_ptr<TForm> form;
    TMainMenu* menu = nullptr;
    TMenuItem* game = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(MenuTest, CheckingARadioItemUnchecksOnlyItsGroup) {
    TMenuItem* a = Item("a", game);
    TMenuItem* b = Item("b", game);
    TMenuItem* c = Item("c", game);
    TMenuItem* d = Item("d", game);
    for (TMenuItem* item : {a, b, c})
        item->SetRadioItem(true);
    // Moves c out of the group that a and b still share.
    c->SetGroupIndex(1);
    d->SetChecked(true);
    c->SetChecked(true);
    // Checked before b on purpose: a has to lose its mark when b gets one, while c and d keep
    // theirs.
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked()) << "another GroupIndex";
    EXPECT_TRUE(d->Checked()) << "not a radio item";
    EXPECT_FALSE(a->Action()->isChecked());
    EXPECT_TRUE(b->Action()->isChecked());
}

TEST_F(MenuTest, AClickRunsOnClickButNeverChangesTheCheckMarks) {
    TMenuItem* plain = Item("plain", game);
    TMenuItem* a = Item("a", game);
    TMenuItem* b = Item("b", game);
    a->SetRadioItem(true);
    b->SetRadioItem(true);
    b->SetChecked(true);
    plain->SetChecked(true);

    // Triggering a checkable QAction flips its mark, so the item has to restore the state the
    // program set.
    plain->Action()->trigger();
    a->Action()->trigger();
    EXPECT_EQ(clicks, (std::vector<std::string>{"plain", "a"}));
    EXPECT_TRUE(plain->Checked());
    EXPECT_TRUE(plain->Action()->isChecked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->Action()->isChecked()) << "Qt's toggle is taken back";
    EXPECT_TRUE(b->Action()->isChecked());

    clicks.clear();
    a->Click();
    a->SetEnabled(false);
    // The item is disabled by now, so only the first direct click is recorded.
    a->Click();
    EXPECT_EQ(clicks, std::vector<std::string>{"a"}) << "a disabled item does not run";
}

TEST_F(MenuTest, ItemsAddedAtRunTimeFormASubmenuWhoseOpeningClicksItsItem) {
    TMenuItem* columns = Item("MenueSpalten", game);
    // An item has no submenu until its first child is added.
    EXPECT_EQ(columns->Submenu(), nullptr);
    for (int i = 1; i <= 3; ++i) {
        TMenuItem* column = Item("Spalte00" + std::to_string(i), columns);
        column->SetRadioItem(true);
        column->SetTag(i);
        column->SetChecked(i == 2);
    }
    ASSERT_EQ(columns->Count(), 3);
    // Items counts from 0, so index 1 is the column made with i = 2.
    EXPECT_EQ(columns->Items(1)->Tag(), 2);
    ASSERT_NE(columns->Submenu(), nullptr);
    EXPECT_EQ(columns->Action()->menu<QMenu*>(), columns->Submenu());
    EXPECT_EQ(columns->Submenu()->actions().size(), 3);

    // Opening the submenu records the parent's click, which is why its name comes before that of
    // the triggered column.
    columns->Submenu()->popup(QPoint(0, 0));
    columns->Submenu()->hide();
    columns->Items(2)->Action()->trigger();
    EXPECT_EQ(clicks, (std::vector<std::string>{"MenueSpalten", "Spalte003"}));
    EXPECT_TRUE(columns->Items(1)->Checked()) << "the handler decides the check mark, not the click";
    // Only the top-level item sits in the bar; nested ones do not.
    EXPECT_EQ(menu->MenuBar()->actions().size(), 1);
}

TEST_F(MenuTest, ShortCutsAreShownAndWork) {
    TMenuItem* newGame = Item("MenueNewGame", game);
    newGame->SetShortCut("Ctrl+N");
    TMenuItem* help = Item("MenueDoku", game);
    help->SetShortCut("F1");
    EXPECT_EQ(newGame->Action()->shortcut().toString(), "Ctrl+N");
    // The keys go to the form's widget, which has to be on screen before its shortcuts respond.
    form->Show();
    ProcessEvents();
    QTest::keyClick(form->Widget(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(form->Widget(), Qt::Key_F1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"MenueNewGame", "MenueDoku"}));
}

TEST_F(MenuTest, AnItemDestroysItsSubItemsWhichLeaveTheirOwner) {
    TMenuItem* columns = Item("columns", game);
    Item("one", columns);
    Item("two", columns);
    const int owned = form->ComponentCount();
    delete columns;
    // Three components go: the item and its two children. It also leaves its parent's list.
    EXPECT_EQ(form->ComponentCount(), owned - 3);
    EXPECT_EQ(game->Count(), 0);
}

} // namespace
