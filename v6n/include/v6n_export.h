#ifndef V6N_EXPORT_H
#define V6N_EXPORT_H

// Symbols of v6nlib are hidden unless marked: the public interface, and the
// classes that the collision front end and the assembly-motion library use.
#define V6N_API __attribute__((visibility("default")))

#endif
