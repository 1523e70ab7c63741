#include "kln3/graph/jiggled_parametric.h"

#include "kln3/geometry/parameters.h"

KLN3_jiggled_parametric::~KLN3_jiggled_parametric() { delete m_parameters; }
