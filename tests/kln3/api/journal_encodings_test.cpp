#include "api_fixture.h"

#include "kln3/api/backdoor_option_names.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/base/idimension_system.h"
#include "kln3/journal/journaller.h"

#include <functional>

struct encoding_test : api_fixture {
    void SetUp() override { start_journal(); }

    // The tokens that the writer puts between the brackets of a record
    // line "0 W ( ... )".
    std::string written(const std::function<void(KLN3_journalling&)>& write)
    {
        KLN3_journal_file* f = globals().unshared_globals()->jfile(system->implementation()->idimension_system());
        const std::size_t before = stream.text().size();
        {
            KLN3_journalling r("W", nullptr, 0, f);
            write(r);
            r << jendl;
        }
        const std::string line = journal_lines(stream.text().substr(before)).at(0);
        const std::string head = "0 W ( ";
        EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
        return line.substr(head.size(), line.size() - head.size() - 2);
    }
};

TEST_F(encoding_test, EnumerationsByNameOrInTheErrorForm)
{
    EXPECT_EQ(written([](KLN3_journalling& r) { r << KLN3_G_WELL_DEFINED << KLN3_DRAG_SPECIFIC; }),
              "KLN3_G_WELL_DEFINED KLN3_DRAG_SPECIFIC");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << static_cast<KLN3_outcome>(7); }), "ERROR-> 7");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << static_cast<dimension_type>(6); }), "COINCIDENT");
}

TEST_F(encoding_test, ArraysOfEnumerations)
{
    const KLN3_bias biases[] = {KLN3_BIAS_TRANSFORM_STRONG, static_cast<KLN3_bias>(0)};
    EXPECT_EQ(written([](KLN3_journalling& r) { r << jarray_bias{nullptr, 2}; }), "NULL");
    EXPECT_EQ(written([&](KLN3_journalling& r) { r << jarray_bias{biases, 2}; }),
              "[ KLN3_BIAS_TRANSFORM_STRONG ERROR-> 0 ]");
    EXPECT_EQ(written([&](KLN3_journalling& r) { r << jarray_bias{biases, 0}; }), "[ ]");
    const KLN3_move_eval_change changes[] = {KLN3_MOVE_EVAL_RADIUS, KLN3_MOVE_EVAL_HALF_ANGLE};
    EXPECT_EQ(written([&](KLN3_journalling& r) { r << jarray_move_eval_change{changes, 2}; }),
              "[ KLN3_MOVE_EVAL_RADIUS KLN3_MOVE_EVAL_HALF_ANGLE ]");
}

TEST_F(encoding_test, Masks)
{
    EXPECT_EQ(written([](KLN3_journalling& r) { spline_mask(r, 0x1u | 0x100u); }),
              "[ KLN3_BS_RIGIDITY | KLN3_BS_DEGREE ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { jnl_mask(r, 1u << 26); }), "[ ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_bs_surface_mask(r, 0x800u | 0x1000u); }),
              "[ KLN3_BS_SURFACE_CP_WEIGHTS ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_gs_mask(r, 0x3u); }), "[ KLN3_GS_TYPE | KLN3_GS_GENERATOR_BS ]");
    const unsigned int status = 5;
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_gs_status(r, &status); }),
              "[ KLN3_GS_STATUS_UNDEFINED_ERROR | KLN3_GS_STATUS_SWEEP_GENERATOR_NOT_G1_CONTINUOUS ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_gs_status(r, nullptr); }), "[ ]");
}

TEST_F(encoding_test, DataCheckingModes)
{
    EXPECT_EQ(written([](KLN3_journalling& r) { write_data_checking(r, 0); }), "[ KLN3_DATA_CHECKING_OFF ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_data_checking(r, 3); }),
              "[ KLN3_DATA_CHECKING_DEFAULT | KLN3_DATA_CHECKING_EXTRA ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_data_checking(r, 4); }), "[ ERROR-> 4 ]");
    // -1: all 32 bits, the last one as the error form of its value.
    const std::string all = written([](KLN3_journalling& r) { write_data_checking(r, -1); });
    EXPECT_EQ(all.compare(0, 58, "[ KLN3_DATA_CHECKING_DEFAULT | KLN3_DATA_CHECKING_EXTRA | "), 0) << all;
    std::size_t bars = 0;
    for (char c : all)
        bars += c == '|';
    EXPECT_EQ(bars, 31u);
    EXPECT_NE(all.find("| ERROR-> -2147483648 ]"), std::string::npos) << all;
}

TEST_F(encoding_test, JournalOptions)
{
    EXPECT_EQ(written([](KLN3_journalling& r) { write_jou_opts(r, 0); }), "[ KLN3_JOU_OPT_OFF ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_jou_opts(r, 5); }), "[ KLN3_JOU_OPT_ON | KLN3_JOU_OPT_XMIT ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_jou_opts(r, 6); }),
              "[ KLN3_JOU_OPT_OFF | KLN3_JOU_OPT_XMIT_START | KLN3_JOU_OPT_XMIT ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_jou_opts(r, 17 | 32); }),
              "[ KLN3_JOU_OPT_ON | KLN3_JOU_OPT_FRU_OFF | ERROR-> 32 ]");
}

TEST_F(encoding_test, PiecesOfOverDefinedRegions)
{
    KLN3_piece_data piece{};
    piece.dimension_to_1 = KLN3_DIMENSION_TO_AXIS;
    piece.piece_type = KLN3_PT_RIGID_ANGLE;
    EXPECT_EQ(written([&](KLN3_journalling& r) { r << jarray_piece_data{&piece, 1}; }),
              "[ ( NULL NULL KLN3_DIMENSION_TO_AXIS NULL KLN3_DIMENSION_TO_NOT_SPECIFIED NULL "
              "KLN3_DIMENSION_TO_NOT_SPECIFIED KLN3_PT_RIGID_ANGLE NULL ) ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << jarray_piece_data{nullptr, 3}; }), "NULL");
}

TEST_F(encoding_test, RecordsByContents)
{
    KLN3_file f{stream.file(), std::fwrite, std::fflush};
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &f); }), "&{ %PTR %PTR %PTR }");
    KLN3_version_info v{55, 2, 0};
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &v); }), "&{ 55 2 0 }");
    EXPECT_EQ(written([](KLN3_journalling& r) { contents(r, static_cast<const KLN3_version_info*>(nullptr)); }),
              "NULL");
    const KLN3_g_type circle = KLN3_CIRCLE;
    const KLN3_drag_result bad = static_cast<KLN3_drag_result>(9);
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &circle); }), "&KLN3_CIRCLE");
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &bad); }), "&ERROR-> 9");
    EXPECT_EQ(written([](KLN3_journalling& r) { contents(r, static_cast<const KLN3_dof_status*>(nullptr)); }), "NULL");
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double(*transforms[])[4] = {m};
    EXPECT_EQ(written([&](KLN3_journalling& r) { r << jarray_jtransform_ptr{transforms, 1}; }),
              "[ [ [ 1 0 0 0 ] [ 0 1 0 0 ] [ 0 0 1 0 ] [ 0 0 0 1 ] ] ]");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << jarray_jtransform_ptr{nullptr, 1}; }), "NULL");
}

TEST_F(encoding_test, OutputEnumerationsOfCallbacks)
{
    const KLN3_parametric_type periodic = KLN3_PARAMETRIC_PERIODIC;
    const KLN3_torus_type lemon = KLN3_LEMON_TORUS;
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &periodic); }), "&KLN3_PARAMETRIC_PERIODIC");
    EXPECT_EQ(written([&](KLN3_journalling& r) { contents(r, &lemon); }), "&KLN3_LEMON_TORUS");
}

TEST_F(encoding_test, BackdoorOptionsByName)
{
    EXPECT_EQ(written([](KLN3_journalling& r) { r << KLN3_BD_OPTION_infinite_cones; }),
              "KLN3_BD_OPTION_infinite_cones");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << KLN3_BD_OPTION_imply_planar_angle_perpendiculars; }),
              "KLN3_BD_OPTION_imply_planar_angle_perpendiculars");
    EXPECT_EQ(written([](KLN3_journalling& r) { r << KLN3_BD_OPTION_splines_29 << KLN3_BD_OPTION_use_rigid_length; }),
              "KLN3_BD_OPTION_splines_29 KLN3_BD_OPTION_use_rigid_length");
    for (int unnamed : {15, 24, -1})
        EXPECT_EQ(written([&](KLN3_journalling& r) { r << static_cast<KLN3_BD_OPTION>(unnamed); }),
                  "ERROR-> " + std::to_string(unnamed));
}

TEST_F(encoding_test, SplineRecordInPointerModeShowsOnlyPointers)
{
    double knots[3] = {0, 0, 1};
    KLN3_bs_data d{};
    d.mask = KLN3_BS_DEGREE | KLN3_BS_KNOT_VECTOR | KLN3_BS_RIGIDITY | KLN3_BS_INTERP_WEIGHTS;
    d.knots = knots;
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_bs_data(r, &d, false, false, nullptr); }),
              "&( [ KLN3_BS_RIGIDITY | KLN3_BS_DEGREE | KLN3_BS_KNOT_VECTOR | KLN3_BS_INTERP_WEIGHTS ] %PTR NULL )");
    EXPECT_EQ(written([](KLN3_journalling& r) { write_bs_data(r, nullptr, true, true, nullptr); }), "&( [ ] [ ] )");
}

TEST_F(encoding_test, SplineRecordSizesItsArraysFromTheConditions)
{
    double parameters[5] = {0, 0, 1, 2, 3};
    KLN3_bs_itype types[4] = {KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_DERIV1, KLN3_BS_ITYPE_COI, KLN3_BS_ITYPE_COI};
    double knots[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    KLN3_bs_data d{};
    d.mask = KLN3_BS_DEGREE | KLN3_BS_PERIODICITY | KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS |
             KLN3_BS_INTERP_TYPES | KLN3_BS_KNOT_VECTOR;
    d.invalid_mask = KLN3_BS_INTERP_TYPES;
    d.degree = 2;
    d.periodicity = KLN3_BS_PERIODICITY_PER;
    d.n_interp = 4;
    d.interp_parameters = parameters;
    d.interp_types = types;
    d.knots = knots;
    // Implied control points: the two conditions at 0 fix 6 freedoms (2
    // points), the others one each: 4, plus the degree for a periodic
    // curve. Knots: degree + points + 1 = 9; parameters: one more than the
    // conditions.
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_bs_data(r, &d, true, true, nullptr); }),
              "&( [ KLN3_BS_PERIODICITY | KLN3_BS_DEGREE | KLN3_BS_KNOT_VECTOR | KLN3_BS_INTERP_N | "
              "KLN3_BS_INTERP_PARAMETERS | KLN3_BS_INTERP_TYPES ] [ KLN3_BS_INTERP_TYPES ] KLN3_BS_PERIODICITY_PER 2 "
              "[ 0 1 2 3 4 5 6 7 8 ] 4 [ 0 0 1 2 3 ] [ KLN3_BS_ITYPE_COI KLN3_BS_ITYPE_DERIV1 KLN3_BS_ITYPE_COI "
              "KLN3_BS_ITYPE_COI ] )");
    // Without a degree or a node the degree counts as -1: 3 points, 3 knots.
    d.mask &= ~static_cast<unsigned int>(KLN3_BS_DEGREE);
    const std::string text = written([&](KLN3_journalling& r) { write_bs_data(r, &d, true, false, nullptr); });
    EXPECT_NE(text.find("KLN3_BS_PERIODICITY_PER [ 0 1 2 ] 4"), std::string::npos) << text;
}

TEST_F(encoding_test, SurfaceAndGeneratedSurfaceRecords)
{
    double u_knots[4] = {0, 0, 1, 1}, weights[4] = {1, 1, 1, 1};
    KLN3_bs_surface_data s{};
    s.mask = KLN3_BS_SURFACE_U_DEGREE | KLN3_BS_SURFACE_U_KNOT_VECTOR | KLN3_BS_SURFACE_U_CP_N |
             KLN3_BS_SURFACE_V_CP_N | KLN3_BS_SURFACE_CP_WEIGHTS;
    s.u_degree = 1;
    s.u_knots = u_knots;
    s.n_u = 2;
    s.n_v = 2;
    s.cp_weights = weights;
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_bs_surface_data(r, &s, true, nullptr); }),
              "&( [ KLN3_BS_SURFACE_U_DEGREE | KLN3_BS_SURFACE_U_KNOT_VECTOR | KLN3_BS_SURFACE_U_CP_N | "
              "KLN3_BS_SURFACE_V_CP_N | KLN3_BS_SURFACE_CP_WEIGHTS ] 1 [ 0 0 1 1 ] 2 2 [ 1 1 1 1 ] )");
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_bs_surface_data(r, &s, false, nullptr); }),
              "&( [ KLN3_BS_SURFACE_U_DEGREE | KLN3_BS_SURFACE_U_KNOT_VECTOR | KLN3_BS_SURFACE_U_CP_N | "
              "KLN3_BS_SURFACE_V_CP_N | KLN3_BS_SURFACE_CP_WEIGHTS ] %PTR %PTR )");

    EXPECT_EQ(written([](KLN3_journalling& r) { write_generated_surface_data(r, nullptr, true, true, nullptr); }),
              "&(NULL)");
    KLN3_generated_surface_data g{};
    g.mask = KLN3_GS_TYPE | KLN3_GS_DIRECTION;
    g.type = KLN3_SWEEP_SPLINE_SURFACE;
    g.direction[2] = 1.0;
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_generated_surface_data(r, &g, true, true, nullptr); }),
              "&( [ KLN3_GS_TYPE | KLN3_GS_DIRECTION ] [ ] & KLN3_SWEEP_SPLINE_SURFACE [ 0 0 1 ] )");
    // Without the invalid mask an empty token stands before the type.
    EXPECT_EQ(written([&](KLN3_journalling& r) { write_generated_surface_data(r, &g, true, false, nullptr); }),
              "&( [ KLN3_GS_TYPE | KLN3_GS_DIRECTION ]  KLN3_SWEEP_SPLINE_SURFACE [ 0 0 1 ] )");
}
