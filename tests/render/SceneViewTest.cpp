// Draws the instrument in both views under a real display and checks the
// pictures by probing pixels. The grabbed pictures are saved in the working
// directory (render-*.png) for people to look at.
#include "render/SceneView.h"
#include "render/CameraProjection.h"
#include "render/DegreeScale.h"
#include "scene/Instrument.h"
#include "scene/SceneBatches.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using render::CameraProjection;
using render::SceneView;
using scene::Vec3d;

constexpr int kMainWidth = 1122, kMainHeight = 614;
constexpr int kCentringWidth = 179, kCentringHeight = 169;
const QColor kTeal(0, 128, 128);

// Of the crystal's surface: green clearly above red and blue.
bool CrystalGreen(QColor c) {
    return c.green() > c.red() + 20 && c.green() > c.blue() + 20;
}

// The smallest rectangle around the crystal's pixels.
QRect CrystalBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (CrystalGreen(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class SceneViewTest : public ::testing::Test {
protected:
    SceneViewTest() {
        // The crystal's start orientation.
        in.crystal->SetPitchAngle(0);
        in.crystal->SetRollAngle(5);
        in.crystal->SetTurnAngle(154);
        window.resize(kMainWidth + kCentringWidth + 20, kMainHeight);
        main = new SceneView(scene, *in.mainCamera, true, &window);
        main->setGeometry(0, 0, kMainWidth, kMainHeight);
        centring = new SceneView(scene, *in.centringCamera, false, &window);
        centring->setGeometry(kMainWidth + 10, 0, kCentringWidth, kCentringHeight);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QImage GrabMain(const char* savedAs = nullptr) { return Grab(*main, savedAs); }
    QImage GrabCentring(const char* savedAs = nullptr) { return Grab(*centring, savedAs); }

    // The pixel where the main camera shows a point given in instrument coordinates.
    QPoint InstrumentPixel(Vec3d point) const {
        const Vec3d world = in.instrumentRoot->LocalToWorld().ApplyPoint(point);
        const Vec3d p = CameraProjection::Of(*in.mainCamera, kMainWidth, kMainHeight)
                            .ToPixels(world, kMainWidth, kMainHeight);
        return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    }

    // Leaves only these children of the instrument's root visible.
    void ShowOnly(std::initializer_list<scene::SceneNode*> shown) {
        for (const auto& child : in.instrumentRoot->Children())
            child->SetVisible(std::find(shown.begin(), shown.end(), child.get()) != shown.end());
    }

    scene::Scene scene;
    scene::Instrument in = scene::BuildInstrument(scene);
    QWidget window;
    SceneView* main = nullptr;
    SceneView* centring = nullptr;

private:
    static QImage Grab(SceneView& view, const char* savedAs) {
        QImage image = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        if (savedAs) image.save(savedAs);
        return image;
    }
};

TEST_F(SceneViewTest, ViewsShowTheInstrumentOnTheBackground) {
    const QImage mainImage = GrabMain("render-main.png");
    const QImage centringImage = GrabCentring("render-centring.png");
    ASSERT_EQ(mainImage.size(), QSize(kMainWidth, kMainHeight));
    ASSERT_EQ(centringImage.size(), QSize(kCentringWidth, kCentringHeight));

    EXPECT_TRUE(Near(mainImage.pixelColor(3, 3), kTeal, 1));
    // The detector box on the left, the X-ray source on the right.
    const QColor box = mainImage.pixelColor(InstrumentPixel({-21.5, 3, 0}));
    EXPECT_GT(box.red(), box.blue() + 60) << box.name().toStdString();
    const QColor source = mainImage.pixelColor(InstrumentPixel({26, 2, 0}));
    EXPECT_FALSE(Near(source, kTeal, 20)) << source.name().toStdString();
    EXPECT_TRUE(Near(mainImage.pixelColor(InstrumentPixel({0, 30, 0})), kTeal, 1));

    // The crystal, lit green, lies in the middle of the centring view, about 0.03
    // units wide at some 660 pixels per unit.
    const QRect crystal = CrystalBox(centringImage);
    EXPECT_NEAR(crystal.center().x(), 0.5 * kCentringWidth, 10);
    EXPECT_NEAR(crystal.center().y(), 0.5 * kCentringHeight, 10);
    EXPECT_GT(crystal.width(), 10);
    EXPECT_LT(crystal.width(), 40);
}

TEST_F(SceneViewTest, InstrumentCentreIsInTheMiddleAtEightPixelsPerUnit) {
    // The Ewald sphere alone, opaque, around the instrument centre.
    ShowOnly({in.ewaldSphere});
    in.ewaldSphere->EditMaterial().Front.Diffuse.a = 1;
    const QImage image = GrabMain("render-ewald-sphere.png");
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Near(image.pixelColor(x, y), kTeal, 2)) drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty());
    const QPointF middle = QRectF(drawn).center();
    EXPECT_NEAR(middle.x(), 0.5 * kMainWidth, 1.0);
    EXPECT_NEAR(middle.y(), 0.5 * kMainHeight, 1.0);
    // Radius 5.62825 units at 1000 units: about 8.116 pixels per unit.
    EXPECT_NEAR(0.5 * drawn.width(), 5.62825 * 8.116, 1.5);
    EXPECT_NEAR(0.5 * drawn.height(), 5.62825 * 8.116, 1.5);
}

TEST_F(SceneViewTest, CentringZoomDoublesTheCrystal) {
    const QRect at40 = CrystalBox(GrabCentring());
    in.centringCamera->EditCamera().SceneScale = 80;
    const QRect at80 = CrystalBox(GrabCentring("render-centring-zoom80.png"));
    ASSERT_GT(at40.width(), 5);
    EXPECT_NEAR(at80.width(), 2 * at40.width(), 3);
    EXPECT_NEAR(at80.height(), 2 * at40.height(), 3);
}

// Reads a degree scale disc from above: the angle whose mark lies on the
// instrument's +x side, where the pointers stand. The darkness around the disc
// in the picture is matched against the darkness around the degree-scale image.
class DegreeScaleReading {
public:
    static constexpr int kSteps = 720; // half-degree steps

    DegreeScaleReading() {
        const QImage image = render::DegreeScale::Image();
        const double half = 0.5 * image.width();
        expected_ = Profile([&](double fraction, double degrees) {
            const double a = degrees * std::numbers::pi / 180;
            return Darkness(image.pixelColor(static_cast<int>(half + fraction * half * std::cos(a)),
                                             static_cast<int>(half + fraction * half * std::sin(a))));
        });
    }

    // `pixelAt` maps a point on the disc (radius fraction, instrument angle from
    // +x towards +z) to the picture.
    template <class PixelAt> double Read(const QImage& picture, PixelAt pixelAt) const {
        const std::vector<double> seen = Profile([&](double fraction, double degrees) {
            return Darkness(picture.pixelColor(pixelAt(fraction, degrees)));
        });
        int best = 0;
        double bestScore = -1e300;
        for (int shift = 0; shift < kSteps; ++shift) {
            double score = 0;
            for (int i = 0; i < kSteps; ++i)
                score += seen[static_cast<std::size_t>(i)] *
                         expected_[static_cast<std::size_t>((i + shift) % kSteps)];
            if (score > bestScore) bestScore = score, best = shift;
        }
        return 0.5 * best;
    }

private:
    static double Darkness(QColor c) { return 255 - qGray(c.rgb()); }
    // Mean darkness over the tick and number band at each angle, less its average.
    template <class Sample> static std::vector<double> Profile(Sample sample) {
        std::vector<double> profile(kSteps);
        double mean = 0;
        for (int i = 0; i < kSteps; ++i) {
            double sum = 0;
            for (double f = 0.70; f <= 0.95; f += 0.01)
                sum += sample(f, 0.5 * i);
            profile[static_cast<std::size_t>(i)] = sum;
            mean += sum / kSteps;
        }
        for (double& p : profile)
            p -= mean;
        return profile;
    }
    std::vector<double> expected_;
};

TEST_F(SceneViewTest, TwoThetaScaleUnderItsPointerReadsTheAngle) {
    // From above, closer in, with what would hide the disc taken away.
    in.xRaySource->SetVisible(false);
    in.omega->SetVisible(false);
    in.cameraLens->SetVisible(false);
    in.instrumentRoot->RotateAboutWorldAxes(90, 0, 0);
    in.mainCamera->SetPositionZ(400);
    const double radius = in.twoThetaScale->Shape().TopRadius;
    const double top = in.twoThetaScale->Position().y + 0.5 * in.twoThetaScale->Shape().Height;
    const auto pixelAt = [&](double fraction, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return InstrumentPixel({fraction * radius * std::cos(a), top, fraction * radius * std::sin(a)});
    };
    const DegreeScaleReading reading;

    EXPECT_NEAR(reading.Read(GrabMain("render-two-theta-0.png"), pixelAt), 0, 0.5);
    in.twoTheta->SetTurnAngle(30);
    EXPECT_NEAR(reading.Read(GrabMain("render-two-theta-30.png"), pixelAt), 30, 0.5);
    in.twoTheta->SetTurnAngle(-30);
    EXPECT_NEAR(reading.Read(GrabMain(), pixelAt), 330, 0.5);
}

// A lattice of 305 points one unit apart, h² + k² + l² ≤ 17, centred on the
// instrument centre; the point (0, 0, 4), nearest to the main camera on the
// line of sight, is yellow.
class LatticeViewTest : public SceneViewTest {
protected:
    LatticeViewTest() {
        ShowOnly({in.latticeCube, in.reflectionCube});
        in.latticeCube->SetPositionX(0);
        std::vector<scene::Color4f> colours;
        for (int h = -4; h <= 4; ++h)
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l)
                    if (h * h + k * k + l * l <= 17) {
                        centres.push_back(
                            {static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)});
                        radii.push_back(kRadius);
                        colours.push_back(h == 0 && k == 0 && l == 4 ? kYellow : Grey());
                    }
        in.latticeCube->Spheres()->Show(
            centres, radii, [&](std::size_t i) { return colours[i]; }, [](std::size_t) { return false; });
        in.latticeCube->SetVisible(true);
    }
    // The spheres' centres and radii, which the batch reads in place.
    std::vector<scene::Vec3f> centres;
    std::vector<float> radii;
    static scene::Color4f Grey() { return scene::ToColor4f(foundation::colours::Grey); }
    static constexpr float kRadius = 0.1f;
    static constexpr scene::Color4f kYellow{1, 1, 0, 1};
};

bool Yellow(QColor c) {
    return c.red() > c.blue() + 60 && c.green() > c.blue() + 60;
}

TEST_F(LatticeViewTest, DistantSpheresAreDrawnAsPoints) {
    ASSERT_EQ(in.latticeCube->Spheres()->Size(), 305u);
    // About 0.8 pixels of radius at 1000 units: points 2 pixels wide.
    const QImage image = GrabMain("render-lattice-points.png");
    EXPECT_TRUE(Yellow(image.pixelColor(InstrumentPixel({0, 0, 4}))))
        << image.pixelColor(InstrumentPixel({0, 0, 4})).name().toStdString();
    const QColor grey = image.pixelColor(InstrumentPixel({1, 0, 4}));
    EXPECT_FALSE(Near(grey, kTeal, 30)) << grey.name().toStdString();
    EXPECT_LE(std::abs(grey.red() - grey.blue()), 2);
    EXPECT_TRUE(Near(image.pixelColor(InstrumentPixel({0.5, 0.5, 4})), kTeal, 1));
}

TEST_F(LatticeViewTest, NearSpheresAreDrawnAsSpheres) {
    in.mainCamera->SetPositionZ(60);
    // About 14.5 pixels of radius at 56 units.
    const QImage image = GrabMain("render-lattice-spheres.png");
    const QPoint centre = InstrumentPixel({0, 0, 4});
    for (QPoint offset : {QPoint(0, 0), QPoint(10, 0), QPoint(0, -10), QPoint(-7, 7)})
        EXPECT_TRUE(Yellow(image.pixelColor(centre + offset))) << offset.x() << ", " << offset.y();
    for (QPoint offset : {QPoint(18, 0), QPoint(0, 18), QPoint(-13, -13)})
        EXPECT_TRUE(Near(image.pixelColor(centre + offset), kTeal, 1)) << offset.x() << ", " << offset.y();
}

TEST_F(LatticeViewTest, BeamsAreDrawnUnlitInTheirWidths) {
    // Each line runs along the middle of a pixel row or column; 2.6 pixels are
    // drawn as 3, 0.4 as 1.
    const auto h = static_cast<float>(0.5 * 1000 / render::Magnification(in.mainCamera->Camera()));
    scene::LineBatch& beams = *in.reflectionCube->Lines();
    beams.Add({{0, h, 0}, {25, h, 0}, {1, 0, 0, 1}, 9});
    beams.Add({{h, 0, 0}, {h, 25, 0}, {0, 1, 0, 1}, 2.6f});
    beams.Add({{0, h, 0}, {-25, h, 0}, {1, 1, 1, 1}, 0.4f});
    const QImage image = GrabMain("render-beams.png");

    auto countAcross = [&](QPoint at, QPoint step, QColor colour) {
        int n = 0;
        for (int i = -20; i <= 20; ++i)
            n += Near(image.pixelColor(at + i * step), colour, 8);
        return n;
    };
    EXPECT_EQ(countAcross(InstrumentPixel({15, 0, 0}), {0, 1}, Qt::red), 9);
    EXPECT_EQ(countAcross(InstrumentPixel({0, 15, 0}), {1, 0}, Qt::green), 3);
    EXPECT_EQ(countAcross(InstrumentPixel({-15, 0, 0}), {0, 1}, Qt::white), 1);

    // A new pass's beams replace the old ones in the next frame.
    beams.Clear();
    beams.Add({{h, 0, 0}, {h, 25, 0}, {1, 0, 0, 1}, 5});
    const QImage next = GrabMain();
    int red = 0, green = 0;
    for (int i = -20; i <= 20; ++i) {
        red += Near(next.pixelColor(InstrumentPixel({0, 15, 0}) + QPoint(i, 0)), Qt::red, 8);
        green += Near(next.pixelColor(InstrumentPixel({0, 15, 0}) + QPoint(i, 0)), Qt::green, 8);
    }
    EXPECT_EQ(red, 5);
    EXPECT_EQ(green, 0);
    EXPECT_FALSE(Near(next.pixelColor(InstrumentPixel({15, 0, 0})), Qt::red, 8));
}

TEST_F(SceneViewTest, RedrawsOnlyWhenTheSceneOrItsBackgroundChanges) {
    QSignalSpy mainSwapped(main, &QOpenGLWidget::frameSwapped);
    QSignalSpy centringSwapped(centring, &QOpenGLWidget::frameSwapped);
    GrabMain();
    GrabCentring();
    QCoreApplication::processEvents();
    mainSwapped.clear();
    centringSwapped.clear();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(mainSwapped.count(), 0);
    EXPECT_EQ(centringSwapped.count(), 0);

    // Any change of the scene redraws both views.
    in.mainCamera->SetPositionZ(900);
    EXPECT_TRUE(mainSwapped.wait(5000));
    EXPECT_TRUE(centringSwapped.count() > 0 || centringSwapped.wait(5000));
    mainSwapped.clear();
    main->SetBackground(foundation::colours::Red);
    EXPECT_TRUE(mainSwapped.wait(5000));
    EXPECT_TRUE(Near(GrabMain().pixelColor(3, 3), Qt::red, 1));
}

TEST_F(SceneViewTest, ViewGoneTheOtherStillFollowsTheScene) {
    delete centring;
    centring = nullptr;
    QSignalSpy swapped(main, &QOpenGLWidget::frameSwapped);
    GrabMain();
    QCoreApplication::processEvents();
    swapped.clear();
    in.mainCamera->SetPositionZ(900);
    EXPECT_TRUE(swapped.wait(5000));
}

TEST_F(SceneViewTest, OnlyTheMainViewIsMultisampled) {
    GrabMain();
    GrabCentring();
    auto samples = [](SceneView& view) {
        view.makeCurrent();
        GLint n = -1;
        view.context()->functions()->glGetIntegerv(GL_SAMPLES, &n);
        view.doneCurrent();
        return n;
    };
    EXPECT_EQ(samples(*main), 4);
    EXPECT_EQ(samples(*centring), 0);
}

} // namespace
