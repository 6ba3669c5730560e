/*
 * Tests the model-object linked list and its nodes. The list has one cursor, moved by getFirst,
 * getLast, getNext, getPrevious, addNode and removeNode, and the tests learn where it stands only
 * from what the next step or removal does. The fixture holds three counted objects a, b and c;
 * their live count shows that removal, emptying and destroying the list never destroy what the
 * nodes refer to. forward and backward walk from either end and check that each node's back link
 * matches the forward one.
 */
#include "catalogue/linklist.h"

#include "counted_object.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Objects = std::vector<host::ModelObject*>;

class LinkedListTest : public ::testing::Test {
protected:
    // The objects of the nodes, first to last; also checks that every previous link
    // mirrors the next link before it.
    Objects forward() {
        Objects seen;
        Dravon_LinkedListNode* before = nullptr;
        // The walk uses the list's cursor, so calling forward or backward also moves it.
        for (auto* node = list.getFirst(&env); node; node = list.getNext(&env)) {
            EXPECT_EQ(node->_get_previous(&env), before);
            seen.push_back(node->_get_object(&env));
            before = node;
        }
        return seen;
    }

    // The objects of the nodes, last to first.
    Objects backward() {
        Objects seen;
        Dravon_LinkedListNode* after = nullptr;
        for (auto* node = list.getLast(&env); node; node = list.getPrevious(&env)) {
            EXPECT_EQ(node->_get_next(&env), after);
            seen.push_back(node->_get_object(&env));
            after = node;
        }
        return seen;
    }

    void addABC() {
        list.addNode(&env, &a);
        list.addNode(&env, &b);
        list.addNode(&env, &c);
    }

    host::Environment env;
    int alive = 0;
    // Declared before list so they are destroyed after it: the list is torn down while its objects
    // still exist.
    CountedObject a{alive}, b{alive}, c{alive};
    Dravon_LinkedList list;
};

TEST_F(LinkedListTest, NewListIsEmptyAndItsCursorStaysNull) {
    EXPECT_EQ(list.getNext(&env), nullptr);
    EXPECT_EQ(list.getPrevious(&env), nullptr);
    EXPECT_EQ(list.getFirst(&env), nullptr);
    EXPECT_EQ(list.getLast(&env), nullptr);
    // Removing from an empty list, or emptying it, is allowed and leaves it empty.
    list.removeNode(&env);
    list.removeAllNodes(&env);
    EXPECT_EQ(list.getFirst(&env), nullptr);
    EXPECT_EQ(list.getNext(&env), nullptr);
}

TEST_F(LinkedListTest, FirstNodeAddedIsFirstLastAndCurrent) {
    list.addNode(&env, &a);

    Dravon_LinkedListNode* node = list.getFirst(&env);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(list.getLast(&env), node);
    EXPECT_EQ(node->_get_object(&env), &a);
    EXPECT_EQ(node->_get_previous(&env), nullptr);
    EXPECT_EQ(node->_get_next(&env), nullptr);

    // The cursor of addNode itself: removeNode acts on the new node.
    Dravon_LinkedList other;
    other.addNode(&env, &b);
    other.removeNode(&env);
    EXPECT_EQ(other.getFirst(&env), nullptr);
    EXPECT_EQ(other.getLast(&env), nullptr);
}

TEST_F(LinkedListTest, ForwardWalkRunsOffTheEndAndStaysOff) {
    addABC();
    EXPECT_EQ(list.getFirst(&env)->_get_object(&env), &a);
    EXPECT_EQ(list.getNext(&env)->_get_object(&env), &b);
    EXPECT_EQ(list.getNext(&env)->_get_object(&env), &c);
    // Once the walk has passed the last node the cursor is null, so neither direction leads back
    // into the list.
    EXPECT_EQ(list.getNext(&env), nullptr);
    EXPECT_EQ(list.getNext(&env), nullptr);
    EXPECT_EQ(list.getPrevious(&env), nullptr);
}

TEST_F(LinkedListTest, BackwardWalkRunsOffTheStartAndStaysOff) {
    addABC();
    EXPECT_EQ(list.getLast(&env)->_get_object(&env), &c);
    EXPECT_EQ(list.getPrevious(&env)->_get_object(&env), &b);
    EXPECT_EQ(list.getPrevious(&env)->_get_object(&env), &a);
    EXPECT_EQ(list.getPrevious(&env), nullptr);
    EXPECT_EQ(list.getPrevious(&env), nullptr);
    EXPECT_EQ(list.getNext(&env), nullptr);
}

TEST_F(LinkedListTest, KeepsInsertionOrderWithConsistentLinks) {
    addABC();
    EXPECT_EQ(forward(), (Objects{&a, &b, &c}));
    EXPECT_EQ(backward(), (Objects{&c, &b, &a}));
}

TEST_F(LinkedListTest, AddingDuringAWalkPutsTheCursorOnTheNewLastNode) {
    addABC();
    list.getFirst(&env);
    // addNode leaves the cursor on the added node, now the last, so the walk that stood on the
    // first node has nothing next.
    list.addNode(&env, &a);
    EXPECT_EQ(list.getNext(&env), nullptr);

    list.getLast(&env);
    list.addNode(&env, &b);
    // From the new last node b, one step back reaches the a added just before it.
    EXPECT_EQ(list.getPrevious(&env)->_get_object(&env), &a);
    EXPECT_EQ(forward(), (Objects{&a, &b, &c, &a, &b}));
}

TEST_F(LinkedListTest, StoresTheSameObjectTwiceAndNullInDistinctNodes) {
    // Each add makes its own node, even for an object already in the list or for null.
    list.addNode(&env, &a);
    list.addNode(&env, &a);
    list.addNode(&env, nullptr);

    Dravon_LinkedListNode* first = list.getFirst(&env);
    Dravon_LinkedListNode* second = list.getNext(&env);
    EXPECT_NE(first, second);
    EXPECT_EQ(forward(), (Objects{&a, &a, nullptr}));
}

struct RemoveCase {
    const char* name;
    int position;            // index among A, B, C of the node removed
    std::vector<int> remaining;
    int cursorOn;            // index of the node the cursor moves to
    bool stepBackward;       // direction of one further step from there
    int stepReaches;         // index that step reaches, -1 for none
};

class RemoveNodeTest : public LinkedListTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveNodeTest, RemoveNodeInEachPosition) {
    const RemoveCase& test = GetParam();
    CountedObject* const objects[] = {&a, &b, &c};
    auto indicesToObjects = [&](const std::vector<int>& indices) {
        Objects result;
        for (int index : indices) result.push_back(objects[index]);
        return result;
    };
    // Every check starts from a fresh A, B, C list, with the cursor moved to the position and that
    // node removed, because each check moves the cursor itself.
    auto removeAtPosition = [&] {
        list.removeAllNodes(&env);
        addABC();
        list.getFirst(&env);
        for (int i = 0; i < test.position; ++i) list.getNext(&env);
        list.removeNode(&env);
    };

    removeAtPosition();
    const Objects remaining = indicesToObjects(test.remaining);
    EXPECT_EQ(forward(), remaining);
    EXPECT_EQ(backward(), Objects(remaining.rbegin(), remaining.rend()));

    // Nothing reads the cursor directly: a second removeNode shows where it stands.
    removeAtPosition();
    list.removeNode(&env);
    std::vector<int> withoutCursor;
    for (int index : test.remaining)
        if (index != test.cursorOn) withoutCursor.push_back(index);
    // The second removal takes out the node the cursor was left on. For example, removing the
    // middle B leaves the cursor on C, so only A is left.
    EXPECT_EQ(forward(), indicesToObjects(withoutCursor));

    removeAtPosition();
    Dravon_LinkedListNode* step =
        test.stepBackward ? list.getPrevious(&env) : list.getNext(&env);
    if (test.stepReaches < 0) {
        EXPECT_EQ(step, nullptr);
    } else {
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->_get_object(&env), objects[test.stepReaches]);
    }
    // Two removals in each of three rounds, and a, b and c are all still alive.
    EXPECT_EQ(alive, 3);
}

// After removing the first node the cursor is on B, the new first, and a step back finds nothing.
// After the middle node it is on C, and one step back reaches A. After the last node it is on B,
// the new last, with nothing next.
INSTANTIATE_TEST_SUITE_P(Positions, RemoveNodeTest,
                         ::testing::Values(RemoveCase{"first", 0, {1, 2}, 1, true, -1},
                                           RemoveCase{"middle", 1, {0, 2}, 2, true, 0},
                                           RemoveCase{"last", 2, {0, 1}, 1, false, -1}),
                         testing_support::ByRowName());

// Whichever end the cursor starts at, each removal leaves it on a remaining node. So three
// removals empty the list, and a fourth does nothing.
TEST_F(LinkedListTest, RepeatedRemoveNodeDrainsTheListFromEitherEnd) {
    for (bool fromFront : {true, false}) {
        SCOPED_TRACE(fromFront ? "from the front" : "from the back");
        addABC();
        if (fromFront) {
            list.getFirst(&env);
        } else {
            list.getLast(&env);
        }
        for (int i = 0; i < 3; ++i) list.removeNode(&env);
        EXPECT_EQ(list.getFirst(&env), nullptr);
        EXPECT_EQ(list.getLast(&env), nullptr);
        list.removeNode(&env);
        EXPECT_EQ(list.getFirst(&env), nullptr);
    }
}

TEST_F(LinkedListTest, RemoveNodeOnTheOnlyNodeLeavesAReusableEmptyList) {
    list.addNode(&env, &a);
    list.getFirst(&env);
    list.removeNode(&env);
    EXPECT_EQ(list.getFirst(&env), nullptr);
    EXPECT_EQ(list.getLast(&env), nullptr);

    // The emptied list is usable again: first and last both point at the new node.
    list.addNode(&env, &b);
    EXPECT_EQ(forward(), (Objects{&b}));
    EXPECT_EQ(backward(), (Objects{&b}));
}

TEST_F(LinkedListTest, RemoveAllNodesEmptiesTheListAndClearsTheCursor) {
    addABC();
    list.getFirst(&env);
    list.removeAllNodes(&env);
    EXPECT_EQ(list.getNext(&env), nullptr);
    EXPECT_EQ(list.getPrevious(&env), nullptr);
    EXPECT_EQ(list.getFirst(&env), nullptr);
    EXPECT_EQ(list.getLast(&env), nullptr);

    list.addNode(&env, &c);
    EXPECT_EQ(forward(), (Objects{&c}));
}

// Nine nodes, three for each object. Removal at both ends, emptying, and destroying a list that
// still has nodes all leave the live count at 3.
TEST_F(LinkedListTest, ObjectsOutliveRemovalEmptyingAndDestruction) {
    auto heapList = std::make_unique<Dravon_LinkedList>();
    for (int i = 0; i < 3; ++i) {
        heapList->addNode(&env, &a);
        heapList->addNode(&env, &b);
        heapList->addNode(&env, &c);
    }
    heapList->getFirst(&env);
    heapList->removeNode(&env);
    heapList->getLast(&env);
    heapList->removeNode(&env);
    EXPECT_EQ(alive, 3);
    heapList->removeAllNodes(&env);
    EXPECT_EQ(alive, 3);

    heapList->addNode(&env, &a);
    heapList->addNode(&env, &b);
    heapList.reset();
    EXPECT_EQ(alive, 3);
}

// A fresh node starts with a null object and null links. Setting them only stores the pointers,
// and destroying the node leaves its object alive.
TEST(LinkedListNodeTest, StartsEmptyAndStoresOnlyReferences) {
    host::Environment env;
    int alive = 0;
    auto object = std::make_unique<CountedObject>(alive);
    auto node = std::make_unique<Dravon_LinkedListNode>();
    Dravon_LinkedListNode neighbour;

    EXPECT_EQ(node->_get_object(&env), nullptr);
    EXPECT_EQ(node->_get_previous(&env), nullptr);
    EXPECT_EQ(node->_get_next(&env), nullptr);

    node->_set_object(&env, object.get());
    node->_set_previous(&env, &neighbour);
    node->_set_next(&env, &neighbour);
    EXPECT_EQ(node->_get_object(&env), object.get());
    EXPECT_EQ(node->_get_previous(&env), &neighbour);
    EXPECT_EQ(node->_get_next(&env), &neighbour);

    node.reset();
    EXPECT_EQ(alive, 1);
}

}  // namespace
