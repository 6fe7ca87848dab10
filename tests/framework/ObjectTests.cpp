/*
 * Tests run-time class information, reference counting and command routing on two small classes,
 * one derived from the other. The macros register each class by name, which lets FromName find it
 * and CreateObject build it, while the message map of the derived class ties command 42 to a
 * handler.
 */
#include "framework/core/CmdTarget.h"

#include <gtest/gtest.h>

namespace {

// Counts destructor calls. Other tests destroy such objects too, so a test that reads it sets it
// to 0 first.
int g_deleted = 0;

class CCountedTarget : public CCmdTarget
{
    DECLARE_DYNCREATE(CCountedTarget)
public:
    ~CCountedTarget() override { ++g_deleted; }
};
IMPLEMENT_DYNCREATE(CCountedTarget, CCmdTarget)

class CDerivedTarget : public CCountedTarget
{
    DECLARE_DYNCREATE(CDerivedTarget)
public:
    int commands = 0;
    void OnDoIt() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDerivedTarget, CCountedTarget)
BEGIN_MESSAGE_MAP(CDerivedTarget, CCountedTarget)
    ON_COMMAND(42, OnDoIt)
END_MESSAGE_MAP()

} // namespace

TEST(RuntimeClassTest, CreatesByNameAndKnowsItsBases)
{
    const CRuntimeClass* found = CRuntimeClass::FromName("CDerivedTarget");
    ASSERT_EQ(found, RUNTIME_CLASS(CDerivedTarget));
    CObject* object = found->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CCountedTarget)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    // Derivation runs one way: the base is not derived from its child.
    EXPECT_FALSE(RUNTIME_CLASS(CCountedTarget)->IsDerivedFrom(RUNTIME_CLASS(CDerivedTarget)));
    EXPECT_NE(DynamicDowncast<CDerivedTarget>(object), nullptr);
    delete object;

    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // A class can be known at run time and still not be creatable by name; the result is then
    // null.
    EXPECT_EQ(RUNTIME_CLASS(CCmdTarget)->CreateObject(), nullptr);
}

TEST(CmdTargetTest, StartsWithOneReferenceAndDeletesItselfAtZero)
{
    g_deleted = 0;
    auto* target = new CCountedTarget;
    EXPECT_EQ(target->GetRefCount(), 1u);
    EXPECT_EQ(target->InternalAddRef(), 2u);
    EXPECT_EQ(target->InternalRelease(), 1u);
    EXPECT_EQ(g_deleted, 0);
    // The release that reaches 0 deletes the object, so target must not be used after it.
    EXPECT_EQ(target->InternalRelease(), 0u);
    EXPECT_EQ(g_deleted, 1);
}

TEST(CmdTargetTest, CommandsRouteThroughTheMessageMapChain)
{
    CDerivedTarget* target = new CDerivedTarget;
    // The return value tells whether a handler was found. 43 is in no map, so the call returns
    // FALSE and the counter stays at 1.
    EXPECT_TRUE(target->OnCmdMsg(42, CN_COMMAND, nullptr));
    EXPECT_FALSE(target->OnCmdMsg(43, CN_COMMAND, nullptr));
    EXPECT_EQ(target->commands, 1);
    target->InternalRelease();
}
