#include "v6n/hidden/ignored_geometry.h"

void V6N_ignored_geometry::set_faces(int count, V6N_instance_set** instances, V6N_face** faces)
{
    faces_.clear();
    face_instances_.clear();
    for (int i = 0; i < count && faces; ++i) {
        faces_.push(faces[i]);
        face_instances_.push(instances ? instances[i] : nullptr);
    }
}

void V6N_ignored_geometry::set_sets(int count, V6N_instance_set** instances)
{
    sets_.clear();
    for (int i = 0; i < count && instances; ++i)
        sets_.push(instances[i]);
}

bool V6N_ignored_geometry::ignores_face(const V6N_face* face, const V6N_instance_set* instance) const
{
    for (int i = 0; i < faces_.size(); ++i) {
        V6N_face* f = nullptr;
        V6N_instance_set* s = nullptr;
        faces_.examine(&f, i);
        face_instances_.examine(&s, i);
        if (f == face && (!s || s == instance))
            return true;
    }
    return false;
}

bool V6N_ignored_geometry::ignores_set(const V6N_instance_set* instance) const
{
    for (int i = 0; i < sets_.size(); ++i) {
        V6N_instance_set* s = nullptr;
        sets_.examine(&s, i);
        if (s == instance)
            return true;
    }
    return false;
}
