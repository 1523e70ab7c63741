#include "v6n/model/vertex.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/motion/rnv_data.h"

V6N_attachment::V6N_attachment(V6N_primitive* primitive, V6N_vertex_site site)
    : primitive_(primitive),
      site_(primitive && primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) ? site : V6N_VERTEX_SITE_NONE)
{
}

V6N_vertex::V6N_vertex(V6N_AG* ag, int tag, const VZ_vec3& position, V6N_primitive* attached,
                       V6N_vertex_site site, VZ_world* world, V6N_primitive* master)
    : V6N_primitive(ag, tag, world, master),
      point_(nullptr),
      set_(nullptr),
      attachment_(attached, site),
      attributes_(0)
{
    point_ = V6N_core_new<VZ_point>(world);
    if (point_) {
        point_->set_pvec(position);
        point_->set_vertex(this);
    }
}

V6N_vertex::~V6N_vertex()
{
    V6N_core_delete(point_);
    point_ = nullptr;
}

V6N_primitive_type V6N_vertex::identify() const
{
    return V6N_PRIMITIVE_TYPE_VERTEX;
}

bool V6N_vertex::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_VERTEX;
}

VZ_geometry* V6N_vertex::geometry() const
{
    return point_;
}

bool V6N_vertex::measure_tolerance(double*)
{
    return false;
}

bool V6N_vertex::is_simplified() const
{
    return false;
}

V6N_set* V6N_vertex::owning_set()
{
    return set_;
}

VZ_transform3* V6N_vertex::my_transform() const
{
    return set_ ? set_->my_transform() : nullptr;
}

VZ_transform3* V6N_vertex::frustum_transform() const
{
    return set_ ? set_->frustum_transform() : nullptr;
}

V6N_primitive* V6N_vertex::stored()
{
    return attachment_.primitive();
}

bool V6N_vertex::rnv_excluded() const
{
    return false;
}

VZ_vec3 V6N_vertex::pvec() const
{
    if (!point_)
        return VZ_vec3();
    VZ_vec3 p = point_->local_pvec();
    VZ_world* w = get_world();
    const VZ_transform3* t = my_transform();
    if (w && !w->untransformed() && !VZ_transform3::is_identity(t))
        t->apply(&p);
    return p;
}

void V6N_vertex::set_pvec(const VZ_vec3& p)
{
    if (point_)
        point_->set_pvec(p);
}

VZ_vec3 V6N_vertex::clap_sorting_point()
{
    return pvec();
}

void V6N_vertex::set_set(V6N_set* set)
{
    local_to_world();
    set_ = set;
    world_to_local();
}

bool V6N_vertex::coincident(const VZ_vec3& p) const
{
    return (pvec() - p).sq() < get_res()->resabs_squared();
}

// ---------------------------------------------------------------- topology

V6N_edge_list* V6N_vertex::get_edge_list()
{
    V6N_RNV_data* d = rnv_data();
    return d && d->vertex_data() ? &d->vertex_data()->edges : nullptr;
}

V6N_face* V6N_vertex::get_face_data()
{
    V6N_RNV_data* d = rnv_data();
    return d && d->vertex_data() ? d->vertex_data()->face : nullptr;
}

void V6N_vertex::set_face_data(V6N_face* face)
{
    V6N_RNV_data* d = rnv_data();
    if (d && d->vertex_data())
        d->vertex_data()->face = face;
}

namespace {

// The edges of a list in list order.
void gather(V6N_edge_list* list, V6N_edge_stack* out)
{
    if (!list)
        return;
    VZ_listnode* node = list->head;
    while (node) {
        out->push(static_cast<V6N_edge_list_node*>(node)->edge);
        node = node->next;
        if (node == list->head)
            break;
    }
}

}  // namespace

void V6N_vertex::edges_at_vertex(V6N_edge_stack* out)
{
    out->clear();
    gather(get_edge_list(), out);
}

void V6N_vertex::edges_at_vertex_on_face(V6N_face* face, V6N_edge_stack* out)
{
    V6N_edge_stack local;
    gather(get_edge_list(), &local);
    V6N_edge* e = nullptr;
    while (local.pop(&e)) {
        V6N_fin_stack fins;
        e->get_fins(&fins);
        V6N_fin* f = nullptr;
        while (fins.pop(&f)) {
            if (f->face() == face) {
                out->push(e);
                break;
            }
        }
    }
}

void V6N_vertex::faces_at_vertex(V6N_face_stack* faces, V6N_edge_stack* edges)
{
    faces->clear();
    V6N_edge_stack local;
    gather(get_edge_list(), &local);
    V6N_flag flag(get_world());
    V6N_edge* e = nullptr;
    while (local.pop(&e)) {
        if (edges)
            edges->push(e);
        V6N_fin_stack fins;
        e->get_fins(&fins);
        V6N_fin* f = nullptr;
        while (fins.pop(&f)) {
            V6N_face* face = f->face();
            if (face && !face->flag(flag)) {
                face->set_flag(flag);
                faces->push(face);
            }
        }
    }
    for (int i = 0; i < faces->size(); ++i) {
        V6N_face* face = nullptr;
        faces->examine(&face, i);
        face->reset_flag(flag);
    }
}

bool V6N_vertex::replace_edge(V6N_edge* old_edge, V6N_edge* replacement)
{
    if (!has_rnv_data())
        return false;
    V6N_edge_list* list = get_edge_list();
    if (!list)
        return false;
    VZ_listnode* node = list->head;
    while (node) {
        V6N_edge_list_node* entry = static_cast<V6N_edge_list_node*>(node);
        if (entry->edge == old_edge) {
            entry->edge = replacement;
            return true;
        }
        node = node->next;
        if (node == list->head)
            break;
    }
    return false;
}

bool V6N_vertex::vind_and_edge(V6N_vertex_site* site, V6N_edge** edge)
{
    V6N_edge_list* list = get_edge_list();
    if (!list || !list->head)
        return false;
    V6N_edge* e = static_cast<V6N_edge_list_node*>(list->head)->edge;
    if (edge)
        *edge = e;
    const V6N_vertex_site s = e->vind(this);
    if (site)
        *site = s;
    return s != V6N_VERTEX_SITE_NONE;
}

V6N_primitive* V6N_vertex::application_primitive(V6N_vertex_site* site)
{
    if (site)
        *site = V6N_VERTEX_SITE_NONE;
    if (V6N_face* f = get_face_data())
        return f;
    V6N_edge_list* list = get_edge_list();
    if (!list || !list->head)
        return nullptr;
    V6N_edge* e = static_cast<V6N_edge_list_node*>(list->head)->edge;
    if (site)
        *site = e->vind(this);
    return e;
}

bool V6N_vertex::vec_into_interior(V6N_edge* edge, VZ_vec3& direction)
{
    const V6N_vertex_site s = edge->vind(this);
    if (s == V6N_VERTEX_SITE_NONE)
        return false;
    VZ_curve* c = edge->curve();
    if (!c)
        return false;
    VZ_cvec point(c, pvec());
    VZ_vec3 t = c->tangent(&point);
    if (s == V6N_VERTEX_SITE_END)
        t = -t;
    direction = t;
    return true;
}

bool V6N_vertex::jpq_excluded()
{
    V6N_edge_stack edges;
    edges_at_vertex(&edges);
    if (edges.empty())
        return false;
    for (int i = 0; i < edges.size(); ++i) {
        V6N_edge* e = nullptr;
        edges.examine(&e, i);
        if (!e->jpq_excluded())
            return false;
    }
    return true;
}

// ------------------------------------------------------------------ boxes

VZ_box3* V6N_vertex::set_box()
{
    if (point_)
        box_.set_box(point_->local_pvec());
    return &box_;
}

double V6N_vertex::depth(VZ_view* view) const
{
    const VZ_vec3 p = pvec();
    if (view->perspective())
        return (p - view->eye()).length();
    const VZ_vec3& d = view->view_vector();
    return (0.0 - p.x) * d.x + (0.0 - p.y) * d.y + (0.0 - p.z) * d.z;
}

VZ_interval V6N_vertex::set_depth_box(VZ_view* view)
{
    const double d = depth(view);
    set_depth_interval(VZ_interval(d, d));
    return depth_box();
}

VZ_box2* V6N_vertex::set_view_box(VZ_view* view)
{
    view->set_point_box(view_box(), pvec());
    return view_box();
}

int V6N_vertex::set_view_dependent_data(VZ_view*)
{
    my_box();
    return 0;
}

bool V6N_vertex::DBG_check(VZ_view* view)
{
    if (V6N_primitive::DBG_check(view) && identify() == V6N_PRIMITIVE_TYPE_VERTEX && point_)
        point_->DBG_check();
    return true;
}

V6N_vertex* V6N_vertex::replicate_vertex(V6N_set* target)
{
    VZ_world* w = get_world();
    const int tag = w ? w->allocate_tag() : 0;
    if (tag == 0)
        return nullptr;
    V6N_vertex* replica = V6N_core_new<V6N_vertex>(get_ap(), tag, pvec(), attachment_.primitive(),
                                                   attachment_.site(), w, nullptr);
    if (!replica)
        return nullptr;
    if (target) {
        target->get_external_vertices()->push(replica);
        replica->set_set(target);
    }
    replica->attributes_ = attributes_;
    return replica;
}
