#ifndef KLN3_EXPORT_H
#define KLN3_EXPORT_H

// Symbols of kln3lib are hidden unless marked: the classes, flat functions and
// globals of the public interface, and the classes that the assembly-motion
// library derives from or calls.
#define KLN3_API __attribute__((visibility("default")))

#endif
