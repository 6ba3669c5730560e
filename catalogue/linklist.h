// The one container of the model: a doubly linked list of object references with a
// cursor built into the list. The list creates and destroys its nodes; the objects the
// nodes refer to are never destroyed, copied or inspected by it.
//
// A walk reads:
//     for (auto* node = list->getFirst(env); node; node = list->getNext(env))
//         use(node->_get_object(env));
// All users of one list share its cursor, so adding to a list while walking it makes
// the walk jump to the new last node.
#pragma once

#include "host/object_model.h"

// One element of a list. Its setters store the given reference and nothing else; only
// the list itself is meant to call them.
class Dravon_LinkedListNode : public host::ModelObject {
public:
    Dravon_LinkedListNode();
    ~Dravon_LinkedListNode() override;

    host::ModelObject* _get_object(host::Environment* env) const;
    void _set_object(host::Environment* env, host::ModelObject* object);
    Dravon_LinkedListNode* _get_previous(host::Environment* env) const;
    void _set_previous(host::Environment* env, Dravon_LinkedListNode* previous);
    Dravon_LinkedListNode* _get_next(host::Environment* env) const;
    void _set_next(host::Environment* env, Dravon_LinkedListNode* next);

private:
    host::ModelObject* object_ = nullptr;
    Dravon_LinkedListNode* previous_ = nullptr;
    Dravon_LinkedListNode* next_ = nullptr;
};

class Dravon_LinkedList : public host::ModelObject {
public:
    Dravon_LinkedList();
    // Destroys every node; the objects live on.
    ~Dravon_LinkedList() override;

    // Positioning: each returns the node the cursor stands on afterwards, or null.
    // Once a step runs off either end the cursor stays null under getNext and
    // getPrevious; only getFirst, getLast or addNode place it again.
    Dravon_LinkedListNode* getFirst(host::Environment* env);
    Dravon_LinkedListNode* getPrevious(host::Environment* env);
    Dravon_LinkedListNode* getNext(host::Environment* env);
    Dravon_LinkedListNode* getLast(host::Environment* env);

    // Appends a node holding the object (null is stored like any other) and puts the
    // cursor on it. Constant time.
    void addNode(host::Environment* env, host::ModelObject* object);

    // Removes the node at the cursor, if any. The cursor moves to the new first node
    // when the first was removed, to the predecessor when the last was removed, and to
    // the successor otherwise.
    void removeNode(host::Environment* env);

    // Leaves the list empty with a null cursor.
    void removeAllNodes(host::Environment* env);

private:
    void destroyAllNodes(host::Environment* env);

    Dravon_LinkedListNode* first_ = nullptr;
    Dravon_LinkedListNode* last_ = nullptr;
    Dravon_LinkedListNode* current_ = nullptr;
};
