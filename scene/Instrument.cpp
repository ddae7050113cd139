/*
 * Assembles the diffractometer as a tree of nodes under the scene root and keeps pointers to those
 * that are moved or read later. Small helpers add a child, set its shape or material and return
 * it, so the Build functions can nest parts and place them relative to their parent. The 2θ and ω
 * groups sit at the origin, the instrument's centre, so turning one swings its parts about that
 * point. BuildBeamAndSphere must run before BuildCentringCamera, which reads the cameraTarget
 * pointer it stores.
 */
#include "scene/Instrument.h"

#include "experiment/InstrumentLayout.h"
#include "scene/SceneBatches.h"

namespace scene {
namespace {

namespace detector = experiment::detector;
namespace head = experiment::head;

Color4f Colour(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
Color4f Grey(float v) {
    return {v, v, v, 1.0f};
}

// The parent keeps the new node; the returned reference serves for further set-up and for hanging
// children on it, and callers go on using it while they add siblings.
SceneNode& Add(SceneNode& parent, const char* name, NodeKind kind, Vec3f position) {
    SceneNode& n = parent.AddChild(kind, name);
    n.SetPosition(position);
    return n;
}

// The size holds full edge lengths about the centre: the base, 14 high at y -31.3, reaches up to
// -24.3.
SceneNode& Cube(SceneNode& parent, const char* name, Vec3f size, Vec3f position) {
    SceneNode& n = Add(parent, name, NodeKind::Cube, position);
    n.EditShape().CubeSize = size;
    return n;
}

// The axis follows the node's up vector and the height is split evenly about the position.
// Base_Ring, 3 high at y 8.5 in the base's frame, spans 7 to 10 and so rests on the base's top at
// 7.
SceneNode& Cylinder(SceneNode& parent, const char* name, float bottom, float top, float height, int slices,
                    Vec3f position, NodeKind kind = NodeKind::Cylinder) {
    SceneNode& n = Add(parent, name, kind, position);
    ShapeParams& s = n.EditShape();
    s.BottomRadius = bottom;
    s.TopRadius = top;
    s.Height = height;
    s.Slices = slices;
    return n;
}

// The same inner radius goes to both ends, which gives a straight bore.
SceneNode& Annulus(SceneNode& parent, const char* name, float outer, float height, int slices, float inner,
                   Vec3f position) {
    SceneNode& n = Cylinder(parent, name, outer, outer, height, slices, position, NodeKind::Annulus);
    n.EditShape().BottomInnerRadius = inner;
    n.EditShape().TopInnerRadius = inner;
    return n;
}

SceneNode& Sphere(SceneNode& parent, const char* name, float radius, int slices, int stacks, Vec3f position) {
    SceneNode& n = Add(parent, name, NodeKind::Sphere, position);
    n.EditShape().Radius = radius;
    n.EditShape().Slices = slices;
    n.EditShape().Stacks = stacks;
    return n;
}

// Callers pass perpendicular unit vectors. The up vector decides where a cylinder's axis points;
// the direction fixes the turn about it.
void Orient(SceneNode& n, Vec3f direction, Vec3f up) {
    n.SetDirection(direction);
    n.SetUp(up);
}

void Diffuse(SceneNode& n, Color4f c) {
    n.EditMaterial().Front.Diffuse = c;
}

// Only the front face's diffuse, specular and shininess change. Ambient and emission keep their
// values, so callers that need others set them separately.
void Glossy(SceneNode& n, Color4f diffuse, Color4f specular, int shininess) {
    MaterialFace& f = n.EditMaterial().Front;
    f.Diffuse = diffuse;
    f.Specular = specular;
    f.Shininess = shininess;
}

void BuildGoniometerBase(SceneNode& parent) {
    SceneNode& base = Cube(parent, "Goniometer_Base", {49, 14, 38}, {-4.5f, -31.3f, 0});
    Diffuse(base, Colour(0.8f, 0.843137f, 0.509804f));
    // In world terms the support is centred at x 16, y -18.2: it stands on the base ring's top at
    // -21.3, and its inner side at x 14.5 clears the 2θ ring of radius 14.
    SceneNode& support = Cube(base, "Scale_Pointer_Support", {3, 6.2f, 2}, {20.5f, 13.1f, 0});
    Diffuse(support, Grey(0.305882f));
    // Spans world x 13 to 15 with its lower edge at y -16.55, the top of the 2θ scale, and so
    // overlaps that scale's rim at 13.5. Moving the scale means moving this pointer too.
    Diffuse(Cube(support, "Two_T_Pointer", {2, 0.7f, 0.1f}, {-2, 2, 0}), Grey(0.306f));
    Diffuse(Cube(support, "Omega_Pointer", {3.4f, 0.7f, 0.1f}, {-3, 2.7f, 0}), Grey(0.306f));

    // The local x of 4.5 cancels the base's -4.5, which centres the ring on the vertical axis
    // through the origin.
    SceneNode& ring = Cylinder(base, "Base_Ring", 18.5f, 18.5f, 3, 60, {4.5f, 8.5f, 0});
    Glossy(ring, Colour(0.243137f, 0.254902f, 0.266667f), Grey(0.752941f), 100);
    ring.EditMaterial().Front.Ambient = Grey(0.403922f);
    struct Stud {
        Vec3f position, direction;
    };
    // Eight studs, 45 degrees apart on a circle of radius 16; the diagonal ones use 16 / √2 =
    // 11.3137. The loop below counts to 8, so it must change with this table.
    const Stud studs[] = {
        {{0, 0, 16}, {0, 0, 1}},   {{11.3137f, 0, 11.3137f}, {0.707107f, 0, 0.707107f}},
        {{16, 0, 0}, {1, 0, 0}},   {{11.3137f, 0, -11.3137f}, {0.707107f, 0, -0.707107f}},
        {{0, 0, -16}, {0, 0, -1}}, {{-11.3137f, 0, -11.3137f}, {-0.707107f, 0, -0.707107f}},
        {{-16, 0, 0}, {-1, 0, 0}}, {{-11.3137f, 0, 11.3137f}, {-0.707107f, 0, 0.707107f}},
    };
    for (int i = 0; i < 8; ++i) {
        const std::string name = "stud" + std::to_string(i + 1);
        SceneNode& stud = Cylinder(ring, name.c_str(), 0.5f, 0.5f, 3.1f, 16, studs[i].position);
        stud.SetDirection(studs[i].direction);
        Diffuse(stud, Grey(0));
    }
    Diffuse(Cylinder(base, "Vertical_Axis", 2, 2, 2, 16, {4.5f, 14.2f, 0}), Grey(0.207843f));
}

// The housing is centred at z -10, so parts given a local z of 10 lie in the plane z = 0, where
// the beam runs.
void BuildSource(SceneNode& parent, Instrument& in) {
    SceneNode& source = Cube(parent, "X_Ray_Source", {8.5f, 8.5f, 33}, {26, 0, -10});
    in.xRaySource = &source;

    SceneNode& ring = Cylinder(source, "BeamStop_Ring", 1.1f, 1.1f, 2, 50, {-20.2f, 0, 10});
    ring.SetUp({-1, 0, 0});
    Glossy(ring, Grey(0.172549f), Grey(0.2f), 70);
    // With up along -x, a local y of 7.2 becomes world x 5.8 - 7.2 = -1.4. The stop is a cup from
    // -1.1 to -1.7, and the beam, ending at -1.5 with radius 0.025, fits inside its 0.08 bore. The
    // sphere closes the far end.
    SceneNode& stop = Annulus(ring, "Beam_Stop", 0.1f, 0.6f, 40, 0.08f, {0, 7.2f, 0});
    Diffuse(stop, Grey(0.173f));
    Diffuse(Sphere(stop, "Beam_Stop_End", 0.1f, 40, 40, {0, 0.3f, 0}), Grey(0.173f));
    SceneNode& stopSupport = Add(ring, "BeamStop_Support", NodeKind::Polygon, {0, 7.5f, 0});
    Orient(stopSupport, {-0.766044f, 0, 0.642788f}, {0.642788f, 0, 0.766044f});
    stopSupport.EditShape().Nodes = {{0, 0},       {0.2f, 0.6f}, {0.4f, 1},  {0.7f, 1.4f}, {1, 1.67f},
                                     {1.5f, 1.9f}, {2, 2},       {8.5f, 2},  {8.5f, 1},    {4, 1.1f},
                                     {2, 1.2f},    {1, 1.1f},    {0.75f, 1}, {0.5f, 0.7f}, {0.3f, 0}};
    stopSupport.EditMaterial().Front.Diffuse = Grey(0.501961f);
    stopSupport.EditMaterial().Front.Shininess = 60;

    SceneNode& collimator = Add(source, "Collimator", NodeKind::RevolutionSolid, {1, 0, 10});
    Orient(collimator, {0, 0, -1}, {-1, 0, 0});
    // Each pair is a radius and a distance along the axis. From world x 27 the tube runs 26
    // towards -x and ends at x 1, just short of the crystal; its bore of 0.025 equals the beam's
    // radius. Repeating the first point closes the profile.
    collimator.EditShape().Nodes = {{0.025f, 0}, {0.025f, 26}, {0.3f, 26},
                                    {0.9f, 24},  {0.9f, 0},    {0.025f, 0}};
    collimator.EditShape().Slices = 50;
    Glossy(collimator, Grey(0.501961f), Colour(0.384314f, 0.388235f, 0.415686f), 70);
    collimator.EditMaterial().Front.Ambient = Colour(0, 0, 0);

    Cube(source, "Detector_Support", {4, 25, 9}, {-5, -15, -2});
    Orient(Cylinder(source, "Tube_End", 7, 7, 4, 30, {0, 0, -15}), {0, 1, 0}, {0, 0, -1});
    Cube(source, "Monochromator", {3, 4, 4}, {-5, 0, 10});
    // The local y of 4.25 is half the housing's height of 8.5, so only the upper half of the
    // sphere shows, as a dome.
    SceneNode& lamp = Sphere(source, "Shutter_Lamp", 1, 30, 16, {-2, 4.25f, 10});
    lamp.EditMaterial().Front.Diffuse = Grey(0.5f);
    lamp.EditMaterial().Front.Shininess = 128;
    in.shutterLamp = &lamp;
}

void BuildDetectorArm(SceneNode& parent, Instrument& in) {
    const Color4f olive = Colour(0.8f, 0.843f, 0.51f);
    SceneNode& arm = Add(parent, "TwoTheta", NodeKind::Group, {0, 0, 0});
    in.twoTheta = &arm;
    Diffuse(Cylinder(arm, "Two_Theta_Ring", 14, 14, 4, 60, {0, -19.3f, 0}), olive);
    SceneNode& scale = Cylinder(arm, "Two_Theta_Scale", 13.5f, 13.5f, 0.4f, 60, {0, -16.75f, 0});
    Diffuse(scale, Colour(0.866667f, 0.894118f, 0.670588f));
    // The scale shows the picture's own colours, whereas the omega plate uses Decal to lay the
    // picture over its material.
    scale.EditMaterial().DegreeScale = TextureMode::Replace;
    in.twoThetaScale = &scale;
    Diffuse(Cube(arm, "Detector_Arm_Lower", {34, 4, 9}, {-30, -19.3f, 0}), olive);
    Diffuse(Cube(arm, "Detector_Arm_Upper", {33, 1.5f, 4.5f}, {-30.5f, -16.55f, 0}), Grey(0.27451f));

    // A group of its own inside the arm: shifting it along x changes the distance for the box,
    // cone, window and chip together, while a 2θ turn of the arm carries them all.
    SceneNode& det = Add(arm, "Detector", NodeKind::Group, {0, 0, 0});
    in.detector = &det;
    Cube(det, "Detector_Slide_Base", {12, 5, 9}, {-21.5f, -15.3f, 0});
    Annulus(det, "Detector_Bracket_Rounded", 8, 6, 30, 6.5f, {-21.5f, -6.5f, 0}).SetUp({-1, 0, 0});
    Cube(det, "Detector_Bracket_Front", {6, 7, 1.5f}, {-21.5f, -3, 7.25f});
    Cube(det, "Detector_Bracket_Back", {6, 7, 1.5f}, {-21.5f, -3, -7.25f});
    for (const auto& [name, x] :
         {std::pair{"Detector_Stud_Left", -23.5f}, std::pair{"Detector_Stud_Right", -19.5f}}) {
        // Laid along z. The 16.2 length passes through both bracket plates, whose outer faces are
        // at z 8 and -8, and stands out by 0.1 on each side.
        SceneNode& stud = Cylinder(det, name, 0.5f, 0.5f, 16.2f, 16, {x, -2, 0});
        Orient(stud, {0, 1, 0}, {0, 0, -1});
        Diffuse(stud, Grey(0.501961f));
    }
    SceneNode& box = Cube(det, "Detector_Box", {16, 13, 13}, {-21.5f, 0, 0});
    Diffuse(box, Colour(0.882353f, 0.815686f, 0.34902f));
    Diffuse(Cube(box, "Detector_Box_Seam", {15.9f, 0.5f, 13.1f}, {0, 0, 0}), Grey(0));
    // Slightly larger than the box's 13 by 13 side and reaching x 8.05 where the box ends at 8, so
    // the two surfaces do not coincide and flicker.
    Glossy(Cube(box, "Detector_Face", {0.701f, 13.11f, 13.11f}, {7.7f, 0, 0}),
           Colour(0.152941f, 0.113725f, 0.027451f), Grey(0.501961f), 100);

    // Up along -x turns the axis along the arm, with the top end towards the box.
    const auto transparent = [](SceneNode& n, Color4f diffuse, Color4f specular) {
        Glossy(n, diffuse, specular, 100);
        n.EditMaterial().Blend = Blending::Transparency;
        n.SetUp({-1, 0, 0});
    };
    // The parts join end to end along x: the box ends at -21.5 + 8 = -13.5, the cone spans -13.5
    // to -7, ring 1 spans -7 to -5.5 and ring 2 spans -5.5 to -4.5. Changing one height means
    // shifting its neighbours.
    transparent(Cylinder(det, "Detector_Cone", static_cast<float>(detector::FaceRadius), 4.25f, 6.5f, 60,
                         {-10.25f, 0, 0}),
                Colour(0.34902f, 0.25098f, 0.0666667f), Colour(0.215686f, 0.152941f, 0.0431373f));
    transparent(Annulus(det, "Detector_Ring_1", static_cast<float>(detector::FaceRadius), 1.5f, 60, 0.3f,
                        {-6.25f, 0, 0}),
                Colour(0.349f, 0.251f, 0.067f), Colour(0.216f, 0.153f, 0.043f));
    transparent(
        Annulus(det, "Detector_Ring_2", static_cast<float>(detector::FaceRadius), 1, 60, 4.5f, {-5, 0, 0}),
        Grey(0), Grey(0.0823529f));
    SceneNode& window = Cylinder(det, "Be_Window", 5, 5, 0.02f, 16, detector::WindowOnSlide);
    transparent(window, Grey(0.247059f), Grey(0.160784f));
    in.berylliumWindow = &window;
    // The layout gives half the edge, while a cube takes the full one.
    const auto chipEdge = static_cast<float>(2 * detector::FrameHalfEdge);
    Diffuse(Cube(det, "CCD_Chip", {0.005f, chipEdge, chipEdge}, {-4.95f, 0, 0}), Grey(0.309804f));
}

void BuildOmegaCircle(SceneNode& parent, Instrument& in) {
    SceneNode& omega = Add(parent, "Omega", NodeKind::Group, {0, 0, 0});
    in.omega = &omega;
    SceneNode& plate = Cylinder(omega, "Omega_Plate", 11.7f, 11.7f, 0.4f, 60, {0, -16.1f, 0});
    Diffuse(plate, Colour(0.761f, 0.835f, 0.482f));
    plate.EditMaterial().DegreeScale = TextureMode::Decal;
    in.omegaPlate = &plate;
    Diffuse(Cube(omega, "Chi_Upright", {6, 5.6f, 6}, {0, -13.25f, -8.05f}), Grey(0.192157f));

    SceneNode& chi = Cube(omega, "Chi", {6, 8, 6}, head::ChiPosition);
    chi.SetAttitude(head::ChiAttitude);
    Diffuse(chi, Grey(0.192f));
    in.chi = &chi;

    // As a child of chi, this group inherits its tilt, so a φ turn is about chi's own axis. Its
    // parts stack upwards from chi's top at y 4: the scale up to 5, then the taper up to 7.5.
    SceneNode& phi = Add(chi, "Phi", NodeKind::Group, {0, 0, 0});
    in.phi = &phi;
    Diffuse(Cylinder(phi, "Phi_Scale", 2.8f, 2.3f, 1, 30, {0, 4.5f, 0}), Grey(0.333333f));
    SceneNode& taper = Cylinder(phi, "Phi_Taper", 1.8f, 1.1f, 2.5f, 30, {0, 6.25f, 0});
    Diffuse(taper, Grey(0.247059f));
    SceneNode& lower = Cube(taper, "Gonio_Trans_Lower", {3.6f, 0.3f, 0.3f}, {0, -0.5f, 0});
    Diffuse(lower, Grey(0.105882f));
    lower.EditMaterial().Front.Ambient = Colour(1, 0, 0);
    SceneNode& upper = Cube(taper, "Gonio_Trans_Upper", {3.2f, 0.3f, 0.3f}, {0, 0.5f, 0});
    upper.SetDirection({1, 0, 0});
    Diffuse(upper, Grey(0.106f));
    upper.EditMaterial().Front.Ambient = Colour(0, 0.501961f, 1);
    Cylinder(taper, "Gonio_Trans_Pin", 0.02f, 0.02f, 2.6f, 16, {0, 0, -0.8f});

    SceneNode& rod = Cylinder(phi, "Brass_Rod", 0.3f, 0.3f, 2.5f, 30, {0, head::RodHeight, 0});
    rod.EditMaterial().Front.Diffuse = Colour(0.290196f, 0.2f, 0.101961f);
    rod.EditMaterial().Front.Shininess = 125;
    in.brassRod = &rod;
    SceneNode& taperTip = Cylinder(rod, "Taper", 0.3f, 0.1f, 0.4f, 30, {0, 1.45f, 0});
    taperTip.EditMaterial().Front.Diffuse = Colour(0.29f, 0.2f, 0.102f);
    taperTip.EditMaterial().Front.Shininess = 125;
    // The lower end is at 2 - 0.385 = 1.615, just inside the taper tip that ends at 1.65, so no
    // gap shows.
    SceneNode& fibre = Cylinder(rod, "Glass_Fibre", 0.01f, 0.01f, 0.77f, 5, {0, 2, 0});
    fibre.EditMaterial().Front.Emission = Colour(0.152941f, 0.313726f, 0.313726f);
    fibre.EditMaterial().Front.Shininess = 120;

    // Hangs on the rod, so it follows each move of the rod as well as the φ, chi and ω placements
    // above it.
    SceneNode& crystal = Add(rod, "Crystal", NodeKind::Dodecahedron, head::CrystalOnRod);
    crystal.SetAttitude(head::CrystalMounting);
    crystal.SetScale(head::CrystalScale);
    Glossy(crystal, Colour(0.301961f, 0.67451f, 0.0745098f), Colour(0.384314f, 0.647059f, 0.352941f), 128);
    crystal.EditMaterial().Front.Ambient = Colour(0, 0, 0);
    in.crystal = &crystal;
}

void BuildCentreAndReciprocalSpace(SceneNode& parent, Instrument& in) {
    // The offset equals the Ewald sphere's radius, which puts the lattice origin on the sphere
    // where the beam, travelling towards -x, leaves it. Change both numbers together.
    SceneNode& lattice = Add(parent, "LatticeCube", NodeKind::Group, {-5.62825f, 0, 0});
    lattice.SetVisible(false);
    lattice.EnableSphereBatch();
    in.latticeCube = &lattice;
    SceneNode& reflections = Add(parent, "ReflectionCube", NodeKind::Group, {0, 0, 0});
    reflections.EnableLineBatch();
    in.reflectionCube = &reflections;
}

void BuildBeamAndSphere(SceneNode& parent, Instrument& in) {
    // Spans x 4.5 to -1.5: it starts inside the collimator, crosses the crystal's place at the
    // origin and ends in the beam stop.
    SceneNode& beam = Cylinder(parent, "Beam", 0.025f, 0.025f, 6, 40, {1.5f, 0, 0});
    beam.SetUp({-1, 0, 0});
    beam.SetVisible(false);
    beam.EditMaterial().Front.Diffuse = Colour(1, 0.235294f, 0.235294f, 0.5f);
    beam.EditMaterial().Front.Shininess = 100;
    beam.EditMaterial().Blend = Blending::Transparency;
    in.beam = &beam;

    SceneNode& ewald = Sphere(parent, "Ewald_Sphere", 5.62825f, 60, 60, {0, 0, 0});
    ewald.SetVisible(false);
    Material& m = ewald.EditMaterial();
    m.Front.Diffuse = Colour(0.427451f, 0.113725f, 0.333333f, 0.5f);
    m.Front.Ambient = Colour(0, 0, 0);
    m.Front.Shininess = 100;
    // The inside of the sphere has its own pale grey, seen once the camera looks at it from
    // within.
    m.Back.Diffuse = Colour(0.8f, 0.8f, 0.8f, 0.5f);
    m.Blend = Blending::Transparency;
    in.ewaldSphere = &ewald;

    // Never meant to be seen: an invisible marker at the origin for the centring camera to aim at.
    SceneNode& centre = Sphere(parent, "CenterObject", 0.5f, 16, 16, {0, 0, 0});
    centre.SetScale({0.1f, 0.1f, 0.1f});
    centre.SetVisible(false);
    in.cameraTarget = &centre;
}

void BuildCentringCamera(SceneNode& parent, Instrument& in) {
    // Placed 30 degrees off the x axis, about 16.17 from the origin, since 8.085 / 14 is about tan
    // 30°. The up vector points outwards along that line, so the lens barrel is aimed at the
    // centre.
    SceneNode& lens = Annulus(parent, "CameraLens", 1.8f, 15, 40, 1.6f, {14, 0, 8.085f});
    Orient(lens, {-0.5f, 0, 0.866025f}, {0.866025f, 0, 0.5f});
    Diffuse(lens, Grey(0.12549f));
    in.cameraLens = &lens;

    SceneNode& camera = Add(lens, "CentringCamera", NodeKind::Camera, {0, 0, 0});
    camera.SetDirection({1, 0, 0});
    CameraParams& c = camera.EditCamera();
    // The pointer is copied here, so it has to be set already; a later change of in.cameraTarget
    // would not reach the camera.
    c.TargetObject = in.cameraTarget;
    c.FocalLength = 35;
    c.SceneScale = 40;
    c.NearPlaneBias = 10;
    c.FarPlaneAtInfinity = true;
    in.centringCamera = &camera;

    SceneNode& lamp = Add(camera, "CameraLamp", NodeKind::Light, {0, 0, 0});
    LightParams& l = lamp.EditLight();
    l.Ambient = Colour(0, 0, 0);
    l.Diffuse = Colour(1, 1, 1);
    l.Specular = Colour(0, 0, 0);
    l.Shining = false;
    in.cameraLamp = &lamp;

    // From local y 7.5 to 11.5, so the body starts where the 15 long lens ends.
    Diffuse(Cube(lens, "DigitalCamera", {6, 4, 6}, {0, 9.5f, 0}), Grey(0.188235f));
}

} // namespace

// The result holds plain pointers into the scene and owns nothing, so the scene must outlive it. A
// second call on the same scene would add a second set of nodes with the same names.
Instrument BuildInstrument(Scene& scene) {
    Instrument in;
    SceneNode& root = scene.Root();

    // The light and the main camera hang on the root, outside instrumentRoot, so they stay put
    // when the instrument is turned.
    SceneNode& light = Add(root, "Light", NodeKind::Light, {-40, 40, 100});
    LightParams& l = light.EditLight();
    l.Ambient = Colour(0.7f, 0.7f, 0.7f);
    l.Diffuse = Colour(1, 1, 1);
    l.Specular = Colour(1, 1, 1);
    in.light = &light;

    SceneNode& instrumentRoot = Add(root, "InstrumentRoot", NodeKind::Group, {0, 0, 0});
    in.instrumentRoot = &instrumentRoot;

    // Children of the instrument root in drawing order.
    BuildCentreAndReciprocalSpace(instrumentRoot, in);
    BuildGoniometerBase(instrumentRoot);
    BuildSource(instrumentRoot, in);
    BuildDetectorArm(instrumentRoot, in);
    BuildOmegaCircle(instrumentRoot, in);
    BuildBeamAndSphere(instrumentRoot, in);
    BuildCentringCamera(instrumentRoot, in);

    SceneNode& camera = Add(root, "MainCamera", NodeKind::Camera, {0, 0, 1000});
    CameraParams& c = camera.EditCamera();
    c.TargetObject = &instrumentRoot;
    c.FocalLength = 1073.67431640625f;
    c.SceneScale = 1;
    c.NearPlaneBias = 1;
    c.DepthOfView = 2000;
    in.mainCamera = &camera;
    return in;
}

} // namespace scene
