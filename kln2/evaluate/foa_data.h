#ifndef KLN2_EVALUATE_FOA_DATA_H
#define KLN2_EVALUATE_FOA_DATA_H

// The data that the first-order freedom analysis keeps for one node kind
// that the solver makes: the node it stands for and the freedoms it
// contributes. Each solver-made kind answers its own through a virtual
// operation of the geometry node.

class KLN2_g_node;

class KLN2_foa_data {
public:
    explicit KLN2_foa_data(KLN2_g_node* node, int kind) : node(node), kind(kind) {}
    virtual ~KLN2_foa_data() = default;
    KLN2_foa_data(const KLN2_foa_data&) = delete;
    KLN2_foa_data& operator=(const KLN2_foa_data&) = delete;

    // The freedoms the node contributes to the analysis.
    virtual int freedoms() const { return 0; }

    KLN2_g_node* node;
    // The computed-set kind of the node (1 scalable, 2 affine, 3 numerical,
    // 4 over-defined sub-part).
    int kind;
};

#endif
