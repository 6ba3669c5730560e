/*
 * Each node holds one object pointer with previous and next links, and the list keeps first_,
 * last_ and current_ pointers, which addNode, removeNode and destroyAllNodes update together. The
 * list reaches node links only through the node accessors, so each step of a walk is traced like
 * any other call. addNode and removeNode keep first_ and last_ both null or both set, and keep the
 * outer links of the end nodes null. The destructor and removeAllNodes share destroyAllNodes,
 * which uses the cursor itself as its walk pointer.
 */
#include "catalogue/linklist.h"

#define QV_TRACE_STEM "linklist"

namespace {
// Class names given as the first argument to each trace in this file.
constexpr const char* NodeClass = "Dravon_LinkedListNode";
constexpr const char* ListClass = "Dravon_LinkedList";
}  // namespace

Dravon_LinkedListNode::Dravon_LinkedListNode() {
    QV_TRACE(NodeClass, "LinkedListNode_construct");
}

// The object is not the node's to destroy.
Dravon_LinkedListNode::~Dravon_LinkedListNode() {
    QV_TRACE(NodeClass, "LinkedListNode_destruct");
}

host::ModelObject* Dravon_LinkedListNode::_get_object(host::Environment*) const {
    QV_TRACE(NodeClass, "LinkedListNode__get_object");
    return object_;
}

void Dravon_LinkedListNode::_set_object(host::Environment*, host::ModelObject* object) {
    QV_TRACE(NodeClass, "LinkedListNode__set_object");
    object_ = object;
}

Dravon_LinkedListNode* Dravon_LinkedListNode::_get_previous(host::Environment*) const {
    QV_TRACE(NodeClass, "LinkedListNode__get_previous");
    return previous_;
}

void Dravon_LinkedListNode::_set_previous(host::Environment*, Dravon_LinkedListNode* previous) {
    QV_TRACE(NodeClass, "LinkedListNode__set_previous");
    previous_ = previous;
}

Dravon_LinkedListNode* Dravon_LinkedListNode::_get_next(host::Environment*) const {
    QV_TRACE(NodeClass, "LinkedListNode__get_next");
    return next_;
}

void Dravon_LinkedListNode::_set_next(host::Environment*, Dravon_LinkedListNode* next) {
    QV_TRACE(NodeClass, "LinkedListNode__set_next");
    next_ = next;
}

Dravon_LinkedList::Dravon_LinkedList() {
    QV_TRACE(ListClass, "LinkedList_construct");
}

Dravon_LinkedList::~Dravon_LinkedList() {
    QV_TRACE(ListClass, "LinkedList_destruct");
    // Destruction has no caller's environment to pass on.
    host::Environment env;
    destroyAllNodes(&env);
}

Dravon_LinkedListNode* Dravon_LinkedList::getFirst(host::Environment*) {
    QV_TRACE(ListClass, "LinkedList_getFirst");
    current_ = first_;
    return current_;
}

Dravon_LinkedListNode* Dravon_LinkedList::getPrevious(host::Environment* env) {
    QV_TRACE(ListClass, "LinkedList_getPrevious");
    if (current_) current_ = current_->_get_previous(env);
    return current_;
}

Dravon_LinkedListNode* Dravon_LinkedList::getNext(host::Environment* env) {
    QV_TRACE(ListClass, "LinkedList_getNext");
    if (current_) current_ = current_->_get_next(env);
    return current_;
}

Dravon_LinkedListNode* Dravon_LinkedList::getLast(host::Environment*) {
    QV_TRACE(ListClass, "LinkedList_getLast");
    current_ = last_;
    return current_;
}

void Dravon_LinkedList::addNode(host::Environment* env, host::ModelObject* object) {
    QV_TRACE(ListClass, "LinkedList_addNode");
    Dravon_LinkedListNode* predecessor = last_;
    auto* node = new Dravon_LinkedListNode;
    node->_set_object(env, object);
    // A non-empty list links the old last node and the new one both ways, while an empty one takes
    // the node as first_ with both links still null from their initialisers; e.g. appending B to
    // [A] gives A.next = B, B.previous = A and last_ = cursor = B.
    if (predecessor) {
        predecessor->_set_next(env, node);
        node->_set_previous(env, predecessor);
    } else {
        first_ = node;
    }
    last_ = node;
    current_ = node;
}

void Dravon_LinkedList::removeNode(host::Environment* env) {
    QV_TRACE(ListClass, "LinkedList_removeNode");
    Dravon_LinkedListNode* node = current_;
    // Without a cursor there is nothing to remove, and the list is left unchanged.
    if (!node) return;

    Dravon_LinkedListNode* predecessor = node->_get_previous(env);
    Dravon_LinkedListNode* successor = node->_get_next(env);
    // The single-node case falls in this branch: successor is null, so first_, last_ and the
    // cursor all end up null.
    if (node == first_) {
        first_ = successor;
        if (first_) first_->_set_previous(env, nullptr);
        if (node == last_) last_ = nullptr;
        current_ = first_;
    } else if (node == last_) {
        last_ = predecessor;
        // predecessor is never null here, since a node that is not first_ has one.
        last_->_set_next(env, nullptr);
        current_ = predecessor;
    } else {
        // A node that is neither first nor last has both neighbours, which are joined to each
        // other.
        successor->_set_previous(env, predecessor);
        predecessor->_set_next(env, successor);
        current_ = successor;
    }
    // Deleted only after its links were read and its neighbours relinked; the object it pointed to
    // is not touched.
    delete node;
}

void Dravon_LinkedList::removeAllNodes(host::Environment* env) {
    QV_TRACE(ListClass, "LinkedList_removeAllNodes");
    destroyAllNodes(env);
}

void Dravon_LinkedList::destroyAllNodes(host::Environment* env) {
    // current_ serves as the walk pointer and each next link is read before its node is deleted,
    // so the loop ends with the cursor null.
    current_ = first_;
    while (current_) {
        Dravon_LinkedListNode* node = current_;
        current_ = node->_get_next(env);
        delete node;
    }
    // Without these two, first_ and last_ would still point at deleted nodes.
    first_ = nullptr;
    last_ = nullptr;
}
