// A model object that keeps a count of the live instances, to show that a container
// never destroys what it refers to.
#pragma once

#include "host/object_model.h"

class CountedObject : public host::ModelObject {
public:
    explicit CountedObject(int& alive) : alive_(alive) { ++alive_; }
    ~CountedObject() override { --alive_; }

private:
    int& alive_;
};
