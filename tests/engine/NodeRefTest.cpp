/*
 * Checks when a NodeRef reports its node as dead, and that holding one does not keep the node in
 * memory. The tests take handles to nodes, then destroy, move or drop those nodes and ask the
 * handles again. In a scene a handle turns dead at the Destroy call itself, while the node's
 * memory may last until the next Frame, so the order of these checks matters.
 */
#include "SceneFixture.h"
#include "engine/NodeRef.h"

#include <functional>

using namespace Engine;

class NodeRefTest : public SceneTest {};

TEST_F(NodeRefTest, DeadFromTheMomentANodeIsDestroyedAndNeverHoldsItsMemory) {
    struct Case {
        const char* Name;
        std::function<void(Scene&, Node* parent, Node* card)> Kill;
    };
    // Each entry ends the card's life by another route, and all must look the same through the
    // handle. Some act on the card, others reach it through its parent or its tag.
    const Case cases[] = {
        {"destroyed", [](Scene&, Node*, Node* card) { card->Destroy(); }},
        {"destroyed twice", [](Scene&, Node*, Node* card) { card->Destroy(), card->Destroy(); }},
        {"parent destroyed", [](Scene&, Node* parent, Node*) { parent->Destroy(); }},
        {"destroyed by tag", [](Scene& scene, Node*, Node*) { scene.DestroyAllWithTag("ItemDeckSmall"); }},
        {"moved away, then destroyed",
         [](Scene& scene, Node*, Node* card) {
             card->SetParent(scene.Root()->Add<Node>("Hand"));
             card->Parent()->Destroy();
         }},
        {"taken out of the tree and dropped", [](Scene&, Node*, Node* card) { card->SetParent(nullptr); }},
    };
    for (const auto& c : cases) {
        auto* seat = Root()->Add<Node>("Seat");
        auto* card = seat->Add<Picture>("Card");
        card->SetTag("ItemDeckSmall");
        const NodeRef seatRef = seat;
        NodeRef ref;
        EXPECT_FALSE(ref.Alive());
        ref = card;
        // A second, independent witness: it tells when the memory is really gone, which Alive
        // cannot show.
        const NodeWeak memory = card->Weak();
        ASSERT_TRUE(ref.Alive()) << c.Name;
        ASSERT_EQ(ref.Get(), card);

        c.Kill(*mScene, seat, card);
        EXPECT_FALSE(ref.Alive()) << c.Name << ": dead at once, before the safe point";
        EXPECT_EQ(ref.Get(), nullptr) << c.Name;
        // The key outlives the node. It serves to compare or look up by and must not be followed
        // as a pointer.
        EXPECT_EQ(ref.Key(), card) << c.Name;
        Frame();
        EXPECT_FALSE(ref) << c.Name;
        EXPECT_TRUE(memory.expired()) << c.Name << ": the handle does not keep the node";

        // Clears what the case left behind, so the next one starts without an old Seat or Hand.
        // Where the parent was destroyed, seatRef gives null and nothing is destroyed twice.
        if (Node* s = seatRef.Get()) s->Destroy();
        if (Node* hand = Root()->Child("Hand")) hand->Destroy();
        Frame();
    }
}

TEST_F(NodeRefTest, AMovedNodeStaysAliveAndTheSame) {
    auto* a = Root()->Add<Node>("A");
    auto* b = Root()->Add<Node>("B");
    auto* card = a->Add<Picture>("Card");
    const NodeRef ref = card;
    card->SetParent(b, true);
    card->SetParent(a, false);
    // The moves end under b, so destroying a must not take the card along.
    card->SetParent(b);
    a->Destroy();
    Frame();
    EXPECT_EQ(ref.Get(), card);
    EXPECT_EQ(card->Parent(), b);
    card->SetTag("Tagged");
    mScene->DestroyAllWithTag("Other");
    EXPECT_TRUE(ref.Alive());
}

TEST_F(NodeRefTest, OutsideAScene) {
    // A tree in no scene: destruction detaches at once.
    NodePtr loose = std::make_shared<Node>("Loose");
    auto* first = loose->Add<Node>("First");
    auto* second = loose->Add<Node>("Second");
    const NodeRef firstRef = first, secondRef = second, looseRef = loose.get();
    first->Destroy();
    EXPECT_FALSE(firstRef.Alive());
    EXPECT_EQ(loose->Children().size(), 1u);
    EXPECT_TRUE(secondRef.Alive());
    // Drops the last owner without any Destroy call; the handles must notice that too.
    loose.reset();
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_FALSE(looseRef.Alive());

    // A node that no shared pointer owns can never be vouched for.
    Node local("Local");
    EXPECT_FALSE(NodeRef(&local).Alive());
    EXPECT_FALSE(NodeRef(nullptr).Alive());
}

TEST_F(NodeRefTest, SceneTeardownKillsEveryNodeItOwned) {
    auto* seat = Root()->Add<Node>("Seat");
    auto* card = seat->Add<Node>("Card");
    auto* kept = seat->Add<Node>("Kept");
    auto* going = seat->Add<Node>("Going");
    const NodeRef seatRef = seat, cardRef = card, keptRef = kept, goingRef = going;
    // A shared pointer keeps this one node alive through the teardown, unlike the handles beside
    // it.
    const NodePtr hold = kept->Shared(); // someone else still owns this one
    going->Destroy();                    // waiting for a safe point that never comes
    mScene.reset();
    EXPECT_FALSE(seatRef.Alive());
    EXPECT_FALSE(cardRef.Alive());
    EXPECT_FALSE(goingRef.Alive());
    ASSERT_TRUE(keptRef.Alive()) << "a node held elsewhere outlives the scene";
    // The surviving node must no longer point to the scene that is gone.
    EXPECT_EQ(keptRef.Get()->OwnerScene(), nullptr);
}
