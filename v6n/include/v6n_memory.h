#ifndef V6N_MEMORY_H
#define V6N_MEMORY_H

// The host's replacement of the engine's allocation. Every block the engine
// uses comes from one of these four functions; an entry left null keeps the
// function in force when the record is installed.

#include <cstddef>

struct V6N_MEMORY_FUNCTIONS {
    void* (*allocate)(std::size_t bytes);          // single objects
    void (*deallocate)(void* block);               // returns a block from allocate
    void* (*allocate_array)(std::size_t bytes);    // arrays, chunks, buffers
    void (*deallocate_array)(void* block);         // returns a block from allocate_array
};

#endif
