/*
 * Tests how TControl and TForm place their children: alignment order, client fill, anchors on
 * resize, and tab order. It also covers colour and font inheritance and what the Visible and
 * Enabled properties report. addChild makes a TTestEdit with its bounds, then visibility, then
 * alignment, and containers arrange their children when resized or when loading ends. tabStops
 * walks the real focus chain, so the tab order tests check what Tab actually reaches and not only
 * the stored numbers.
 */
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace qz::vcl;

namespace {

// A control kind as the framework builds them: an inner Qt widget that fills the control.
class TTestEdit : public TControl {
    Q_OBJECT

public:
    // Names its inner edit "inner". The inner edit is the widget that takes focus, so tabStops
    // reports its parent control's name.
    explicit TTestEdit(QObject* owner = nullptr)
        : TControl(owner) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("inner"));
        embed(edit);
    }
    QString caption() const override { return edit()->text(); }
    void setCaption(const QString& caption) override { edit()->setText(caption); }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(innerWidget()); }
};

// visible defaults to true, so only rows that need a hidden child mention it.
struct ChildSetup {
    TAlign align;
    QRect bounds;
    bool visible = true;
};

using ChildSetups = QList<ChildSetup>;
using Rects = QList<QRect>;

// Bounds come first, so the alignment pass starts from them; for example, top-aligned controls
// stack in the order of these Top values.
TTestEdit* addChild(QWidget* container, const ChildSetup& setup) {
    auto* child = new TTestEdit(container);
    child->setBounds(setup.bounds);
    child->setVisible(setup.visible);
    child->setAlign(setup.align);
    return child;
}

// The names of the widgets that Tab reaches in `window`, in order.
QStringList tabStops(QWidget* window) {
    QStringList names;
    // Follows nextInFocusChain from the window until it comes back to the window, and counts only
    // widgets that accept Tab focus.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            names << widget->parentWidget()->objectName();
    }
    return names;
}

TTestEdit* namedEdit(QWidget* parent, const QString& name) {
    auto* edit = new TTestEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QList<int> tabOrders(const QList<TTestEdit*>& controls) {
    QList<int> orders;
    for (const TTestEdit* control : controls)
        orders << control->tabOrder();
    return orders;
}

} // namespace

// QFETCH and the data columns need these types registered as metatypes.
Q_DECLARE_METATYPE(ChildSetups)
Q_DECLARE_METATYPE(TAnchors)

class TestVclLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alignsInTraditionalOrder_data();
    void alignsInTraditionalOrder();
    void clientControlFillsRemainderAfterResize();
    void anchorsFollowResize_data();
    void anchorsFollowResize();
    void anchorsRememberTheLastPlacement();
    void formArrangesItsChildren();
    void tabOrderMovesControls_data();
    void tabOrderMovesControls();
    void tabOrderMovesContainerWithContents();
    void tabOrdersGivenWhileLoadingApplyTogether();
    void colourAndFontFollowParentUntilSet();
    void visibleAndEnabledReadOwnSetting();
};

void TestVclLayout::alignsInTraditionalOrder_data() {
    QTest::addColumn<ChildSetups>("children");
    QTest::addColumn<Rects>("expected");
    const QRect any(5, 5, 30, 30);
    // Panel 400x300. Top takes (0,0,400,30), bottom takes (0,280,400,20), and left fills the 250
    // rows between at x 0. Right gets x 400-40 = 360, and client gets the rest, (50,30,310,250).
    // The row lists client first, so order of creation does not matter.
    QTest::newRow("top, bottom, left, right, then client")
        << ChildSetups{{alClient, any},
                       {alRight, QRect(0, 0, 40, 10)},
                       {alLeft, QRect(0, 0, 50, 10)},
                       {alBottom, QRect(0, 0, 10, 20)},
                       {alTop, QRect(0, 0, 10, 30)}}
        << Rects{QRect(50, 30, 310, 250), QRect(360, 30, 40, 250), QRect(0, 30, 50, 250),
                 QRect(0, 280, 400, 20), QRect(0, 0, 400, 30)};
    // The control with Top 0 goes first with height 20, and the one with Top 100 follows at y 20.
    QTest::newRow("top controls stack by their Top")
        << ChildSetups{{alTop, QRect(0, 100, 10, 10)}, {alTop, QRect(0, 0, 10, 20)}}
        << Rects{QRect(0, 20, 400, 10), QRect(0, 0, 400, 20)};
    // The control with the larger Top (280) sits on the bottom edge, and the other is placed above
    // it at 280-10 = 270.
    QTest::newRow("the lowest bottom control takes the bottom edge")
        << ChildSetups{{alBottom, QRect(0, 250, 10, 10)}, {alBottom, QRect(0, 280, 10, 20)}}
        << Rects{QRect(0, 270, 400, 10), QRect(0, 280, 400, 20)};
    QTest::newRow("the rightmost right control takes the right edge")
        << ChildSetups{{alRight, QRect(390, 0, 10, 10)}, {alRight, QRect(100, 0, 20, 10)}}
        << Rects{QRect(390, 0, 10, 300), QRect(370, 0, 20, 300)};
    QTest::newRow("unaligned and custom controls keep their bounds")
        << ChildSetups{{alNone, QRect(10, 10, 20, 20)},
                       {alCustom, QRect(30, 30, 5, 5)},
                       {alTop, QRect(0, 0, 10, 50)}}
        << Rects{QRect(10, 10, 20, 20), QRect(30, 30, 5, 5), QRect(0, 0, 400, 50)};
    // A hidden control keeps its own bounds and leaves the strip to the next top control.
    QTest::newRow("hidden controls take no strip")
        << ChildSetups{{alTop, QRect(0, 0, 10, 30), false}, {alTop, QRect(0, 50, 10, 20)}}
        << Rects{QRect(0, 0, 10, 30), QRect(0, 0, 400, 20)};
    // After top takes 200 rows, 100 remain. Bottom keeps its height of 200 and starts at y 200,
    // and client gets height 0 instead of -100.
    QTest::newRow("the remainder never gets a negative size")
        << ChildSetups{{alTop, QRect(0, 0, 10, 200)},
                       {alBottom, QRect(0, 0, 10, 200)},
                       {alClient, any}}
        << Rects{QRect(0, 0, 400, 200), QRect(0, 200, 400, 200), QRect(0, 200, 400, 0)};
}

void TestVclLayout::alignsInTraditionalOrder() {
    QFETCH(ChildSetups, children);
    QFETCH(Rects, expected);
    TControl panel;
    panel.setBounds(QRect(0, 0, 400, 300));
    // As when a form file is read: the container arranges once, when all are there.
    panel.beginLoading();
    QList<TTestEdit*> controls;
    for (const ChildSetup& setup : children)
        controls << addChild(&panel, setup);
    QCOMPARE(controls.front()->geometry(), children.front().bounds);
    panel.finishLoading();
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), expected[i]);
}

void TestVclLayout::clientControlFillsRemainderAfterResize() {
    TControl panel;
    panel.setBounds(QRect(0, 0, 400, 300));
    TTestEdit* top = addChild(&panel, {alTop, QRect(0, 0, 10, 30)});
    TTestEdit* client = addChild(&panel, {alClient, QRect()});
    // After show, resize alone rearranges. The inner edit fills the client, and hiding top hands
    // its strip back to the client.
    panel.show();
    panel.resize(600, 500);
    QCOMPARE(top->geometry(), QRect(0, 0, 600, 30));
    QCOMPARE(client->geometry(), QRect(0, 30, 600, 470));
    QCOMPARE(client->edit()->geometry(), QRect(0, 0, 600, 470));
    top->setVisible(false);
    QCOMPARE(client->geometry(), QRect(0, 0, 600, 500));
    delete top;
    // Margins of 5 on each side leave 600x500 of the new 610x510 for the client, starting at
    // (5,5).
    panel.setContentsMargins(5, 5, 5, 5);
    panel.resize(610, 510);
    QCOMPARE(client->geometry(), QRect(5, 5, 600, 500));
}

void TestVclLayout::anchorsFollowResize_data() {
    QTest::addColumn<TAnchors>("anchors");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QSize>("resized");
    QTest::addColumn<QRect>("expected");
    // Panel 400x300 grows to 500x350. Right and bottom anchors keep the gaps of 50 and 30, giving
    // (400,300).
    QTest::newRow("left and top stay") << TAnchors(akLeft | akTop) << QRect(300, 250, 50, 20)
                                       << QSize(500, 350) << QRect(300, 250, 50, 20);
    QTest::newRow("right and bottom keep their distances")
        << TAnchors(akRight | akBottom) << QRect(300, 250, 50, 20) << QSize(500, 350)
        << QRect(400, 300, 50, 20);
    QTest::newRow("left and right stretch")
        << TAnchors(akLeft | akRight | akTop) << QRect(10, 10, 380, 20) << QSize(500, 350)
        << QRect(10, 10, 480, 20);
    QTest::newRow("all four stretch both ways")
        << TAnchors(akLeft | akRight | akTop | akBottom) << QRect(10, 10, 380, 280)
        << QSize(500, 350) << QRect(10, 10, 480, 330);
    // With no horizontal anchor the centre stays at the same fraction of the width: the centre at
    // 200 of 400 moves to 250 of 500, so left becomes 200.
    QTest::newRow("no horizontal anchor keeps the relative centre")
        << TAnchors(akTop) << QRect(150, 10, 100, 20) << QSize(500, 350) << QRect(200, 10, 100, 20);
    // With 10 kept on each side of width 15, the width would be -5, so it is clamped to 0.
    QTest::newRow("stretched to nothing and back")
        << TAnchors(akLeft | akRight | akTop) << QRect(10, 10, 380, 20) << QSize(15, 300)
        << QRect(10, 10, 0, 20);
}

void TestVclLayout::anchorsFollowResize() {
    QFETCH(TAnchors, anchors);
    QFETCH(QRect, bounds);
    QFETCH(QSize, resized);
    QFETCH(QRect, expected);
    TControl panel;
    panel.setBounds(QRect(0, 0, 400, 300));
    TTestEdit* child = addChild(&panel, {alNone, bounds});
    child->setAnchors(anchors);
    panel.show();
    panel.resize(resized);
    QCOMPARE(child->geometry(), expected);
    // Going back to 400x300 restores the original bounds, so anchors work from the stored gaps,
    // not from the clamped geometry.
    panel.resize(400, 300);
    QCOMPARE(child->geometry(), bounds);
}

void TestVclLayout::anchorsRememberTheLastPlacement() {
    TControl panel;
    panel.setBounds(QRect(0, 0, 400, 300));
    TTestEdit* child = addChild(&panel, {alNone, QRect(300, 10, 50, 20)});
    child->setAnchors(TAnchors(akRight | akTop));
    // Right anchored with left 300 and width 50 leaves a gap of 50, so width 500 moves left to
    // 400. setLeft(200) then sets the gap to 250, which gives left 100 at width 400.
    panel.setWidth(500);
    QCOMPARE(child->left(), 400);
    child->setLeft(200);
    panel.setWidth(400);
    QCOMPARE(child->left(), 100);
    // Passing through alTop leaves (0,0,400,20) with no right gap. At width 450 the control keeps
    // that placement and moves right by 50.
    child->setAlign(alTop);
    child->setAlign(alNone);
    panel.setWidth(450);
    QCOMPARE(child->geometry(), QRect(50, 0, 400, 20));
}

void TestVclLayout::formArrangesItsChildren() {
    TForm form;
    // Setting width and height arranges children even before the form is shown; after show, resize
    // does the same.
    form.setWidth(300);
    form.setHeight(200);
    TTestEdit* client = addChild(&form, {alClient, QRect()});
    TTestEdit* right = addChild(&form, {alNone, QRect(250, 10, 40, 20)});
    right->setAnchors(TAnchors(akRight | akTop));
    QCOMPARE(client->geometry(), QRect(0, 0, 300, 200));
    form.setWidth(400);
    QCOMPARE(client->geometry(), QRect(0, 0, 400, 200));
    QCOMPARE(right->left(), 350);
    form.show();
    form.resize(500, 250);
    QCOMPARE(client->geometry(), QRect(0, 0, 500, 250));
    QCOMPARE(right->left(), 450);
}

void TestVclLayout::tabOrderMovesControls_data() {
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QStringList>("stops");
    // Moving one control shifts the others so the orders stay 0..n-1. Positions past the end go
    // last, negative ones go first, and the focus chain follows.
    QTest::newRow("last to first") << 2 << 0 << QList<int>{1, 2, 0} << QStringList{"c", "a", "b"};
    QTest::newRow("first to last") << 0 << 2 << QList<int>{2, 0, 1} << QStringList{"b", "c", "a"};
    QTest::newRow("into the middle") << 0 << 1 << QList<int>{1, 0, 2} << QStringList{"b", "a", "c"};
    QTest::newRow("beyond the end goes last")
        << 0 << 10 << QList<int>{2, 0, 1} << QStringList{"b", "c", "a"};
    QTest::newRow("negative goes first")
        << 2 << -1 << QList<int>{1, 2, 0} << QStringList{"c", "a", "b"};
}

void TestVclLayout::tabOrderMovesControls() {
    QFETCH(int, moved);
    QFETCH(int, position);
    QFETCH(QList<int>, orders);
    QFETCH(QStringList, stops);
    TForm form;
    const QList<TTestEdit*> controls{namedEdit(&form, "a"), namedEdit(&form, "b"),
                                     namedEdit(&form, "c")};
    QCOMPARE(tabOrders(controls), QList<int>({0, 1, 2}));
    controls[moved]->setTabOrder(position);
    QCOMPARE(tabOrders(controls), orders);
    QCOMPARE(tabStops(&form), stops);
    // The inner edit gets StrongFocus and is its control's focus proxy, so focusing the control
    // focuses the edit.
    QCOMPARE(controls[0]->edit()->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(controls[0]->focusProxy(), controls[0]->edit());
}

void TestVclLayout::tabOrderMovesContainerWithContents() {
    TForm form;
    auto* panel = new TControl(&form);
    panel->setObjectName("panel");
    namedEdit(panel, "x");
    namedEdit(panel, "y");
    TTestEdit* outside = namedEdit(&form, "b");
    // The panel holds order 0. Moving b to 0 pushes the panel to 1, and x and y move with it in
    // the chain.
    QCOMPARE(tabStops(&form), QStringList({"x", "y", "b"}));
    outside->setTabOrder(0);
    QCOMPARE(panel->tabOrder(), 1);
    QCOMPARE(tabStops(&form), QStringList({"b", "x", "y"}));
    auto* second = new TControl(&form);
    // z is moved from second into panel and lands after y in Tab order. second keeps its order of
    // 2 although it is now empty.
    namedEdit(second, "z")->setParent(panel);
    QCOMPARE(tabStops(&form), QStringList({"b", "x", "y", "z"}));
    QCOMPARE(second->tabOrder(), 2);
}

void TestVclLayout::tabOrdersGivenWhileLoadingApplyTogether() {
    TForm form;
    const QList<TTestEdit*> controls{namedEdit(&form, "a"), namedEdit(&form, "b"),
                                     namedEdit(&form, "c")};
    // Orders set while each control is loading are held back: the chain stays a, b, c until every
    // control calls finishLoading.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        controls[i]->beginLoading();
        controls[i]->setTabOrder(int(controls.size() - 1 - i));
    }
    QCOMPARE(tabStops(&form), QStringList({"a", "b", "c"}));
    for (TTestEdit* control : controls)
        control->finishLoading();
    QCOMPARE(tabOrders(controls), QList<int>({2, 1, 0}));
    QCOMPARE(tabStops(&form), QStringList({"c", "b", "a"}));
}

void TestVclLayout::colourAndFontFollowParentUntilSet() {
    TControl parent;
    auto* child = new TControl(&parent);
    // parentColor starts true, so the child follows the parent. Its own setColor clears the flag,
    // and setParentColor(true) follows the parent again.
    parent.setColor(Qt::red);
    QVERIFY(child->parentColor());
    QCOMPARE(child->color(), QColor(Qt::red));
    child->setColor(Qt::blue);
    parent.setColor(Qt::green);
    QVERIFY(!child->parentColor());
    QCOMPARE(child->color(), QColor(Qt::blue));
    child->setParentColor(true);
    parent.setColor(Qt::yellow);
    QCOMPARE(child->color(), QColor(Qt::yellow));

    QFont large = parent.font();
    large.setPointSize(20);
    parent.setFont(large);
    QVERIFY(child->parentFont());
    QCOMPARE(child->font().pointSize(), 20);
    QFont small = child->font();
    small.setPointSize(9);
    child->setFont(small);
    QVERIFY(!child->parentFont());
    // Turning parentFont back on takes the parent's size of 20 at once, replacing the child's own
    // 9.
    child->setParentFont(true);
    QCOMPARE(child->font().pointSize(), 20);
}

void TestVclLayout::visibleAndEnabledReadOwnSetting() {
    TForm form;
    auto* child = new TTestEdit(&form);
    QVERIFY(child->property("Visible").toBool());
    // Visible and Enabled read the control's own setting. A disabled form still leaves the child's
    // Enabled true, and a hidden child stays false after the form is shown and after being
    // reparented.
    form.setEnabled(false);
    QVERIFY(child->property("Enabled").toBool());
    child->setVisible(false);
    form.show();
    QVERIFY(!child->property("Visible").toBool());
    child->setParent(nullptr);
    child->setParent(&form);
    QVERIFY(!child->property("Visible").toBool());
    // Unlike a plain QWidget created under a shown parent, a new control is visible at once.
    auto* shown = new TTestEdit(&form);
    QVERIFY(shown->isVisible());
    delete child;
}

QTEST_MAIN(TestVclLayout)
#include "tst_vcllayout.moc"
