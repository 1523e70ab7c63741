#ifndef KLN2_EXPORT_H
#define KLN2_EXPORT_H

// Symbols of kln2lib are hidden unless marked: the public interface, and the
// utility layer and curve kernel that the profile library links by name.
#define KLN2_API __attribute__((visibility("default")))

#endif
