#ifndef V6N_MODEL_TYPED_STACKS_H
#define V6N_MODEL_TYPED_STACKS_H

// The typed stacks of the model: each holds one VZ_stack and hands out its
// entries with their own type. Further typed stacks are declared the same
// way where their entry types live.

#include "v6n/core/stack.h"

class V6N_primitive;
class V6N_vertex;
class V6N_edge;
class V6N_face;
class V6N_sarc;
class V6N_fin;
class V6N_prop;
class V6N_vbridge;
class V6N_set;
class V6N_instance_set;
class VZ_cvec;
class VZ_svec;
class VZ_vec3;

class V6N_primitive_stack : public VZ_typed_stack<V6N_primitive> {};
class V6N_vertex_stack : public VZ_typed_stack<V6N_vertex> {};
class V6N_edge_stack : public VZ_typed_stack<V6N_edge> {};
class V6N_face_stack : public VZ_typed_stack<V6N_face> {};
class V6N_sarc_stack : public VZ_typed_stack<V6N_sarc> {};
class V6N_fin_stack : public VZ_typed_stack<V6N_fin> {};
class V6N_prop_stack : public VZ_typed_stack<V6N_prop> {};
class V6N_vbridge_stack : public VZ_typed_stack<V6N_vbridge> {};
class V6N_set_stack : public VZ_typed_stack<V6N_set> {};
class V6N_instance_set_stack : public VZ_typed_stack<V6N_instance_set> {};
class VZ_cvec_stack : public VZ_typed_stack<VZ_cvec> {};
class VZ_svec_stack : public VZ_typed_stack<VZ_svec> {};
class VZ_vec3_stack : public VZ_typed_stack<VZ_vec3> {};

#endif
