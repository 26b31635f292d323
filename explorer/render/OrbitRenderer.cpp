#include "explorer/render/OrbitRenderer.h"

#include "explorer/render/Anaglyph.h"

#include "explorer/render/DotSplatter.h"
#include "explorer/render/Projection.h"
#include "explorer/render/TileTracer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <stdexcept>

namespace explorer {

namespace {

// Lights fixed to the camera, in its right, up and back axes: the key above
// left and in front, a weaker fill from the right below, so that a lobe's
// roundness shows from any side.
constexpr double kKeyLight[3] = { -0.45, 0.6, 0.66 };
constexpr double kFillLight[3] = { 0.7, -0.25, 0.45 };
// Rays stop where nothing shows: |psi|^2 below a thousandth of full
// brightness on the linear scale, below the scale's lowest decade on the log
// one.
constexpr double kFaintest = 1e-2;

// Everything one picture's job reads and makes, from its first step to its
// last.
struct Job {
    OrbitSettings settings;
    Sampling sampling;
    int size = 0;
    std::shared_ptr<const hydrogen::DensityShape> shape;
    std::shared_ptr<OrbitFrame> frame;
    TracedPicture traced;
    // Dots: known ones, or new ones drawn from the sampler chunk by chunk in
    // a first round.
    std::shared_ptr<const OrbitDots> dots;
    std::shared_ptr<OrbitDots> newDots;
    std::shared_ptr<const hydrogen::PositionSampler> sampler;
    // Declared before the splatter, which works in them.
    std::shared_ptr<DotSums> sums;
    std::optional<DotSplatter> splatter;
    int round = 0;
    // A superposition: its parts, and the grid of Psi filled in a first
    // round that the rays then read.
    std::shared_ptr<const SuperposedParts> parts;
    std::optional<SuperposedVolume> volume;
    // A final picture of a superposition: Psi(t) from its states' formulas,
    // with each state's factor at that time.
    std::vector<float> termRe, termIm;
    Terms terms;
    // A superposition's dots: its fixed proposals (made in a first round
    // when new), which of them its time keeps and Psi's phase there, then
    // the first of those kept drawn.
    enum class DotStage { None, Proposals, Keep, Draw };
    DotStage dotStage = DotStage::None;
    std::shared_ptr<const SuperposedParts::DotProposals> proposals;
    std::shared_ptr<SuperposedParts::DotProposals> newProposals;
    // The proposals, and those each chunk keeps: their number, and their
    // indices and phases packed from the chunk's start (left uninitialised:
    // what is read is written first).
    std::size_t proposalCount = 0;
    std::vector<std::size_t> keptInChunk;
    std::unique_ptr<std::uint32_t[]> keptIndex;
    std::unique_ptr<float[]> keptCosine, keptSine;
};

// The sphere that holds every term of the job's superposition, in the
// atom's unit; and the part of it that its grid spans: no farther out than
// the eye of a picture zoomed in, so that the grid's points go where the
// picture looks.
double superposedRadius(const Job& job)
{
    return job.parts->shape().radius / job.settings.lengthUnit;
}

double superposedReach(const Job& job)
{
    return std::min(superposedRadius(job), job.frame->extent * Projection::kEyeDistance);
}

void copy(const Vector3& from, float* to)
{
    to[0] = float(from.x), to[1] = float(from.y), to[2] = float(from.z);
}

double component(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The rays' layout: the camera, the sphere beyond which nothing shows, the
// cut-away; and the march of the cloud or the surface along them.
void setUpRays(Job& job, OrbitCaches& caches)
{
    const OrbitSettings& s = job.settings;
    OrbitFrame& frame = *job.frame;
    const hydrogen::DensityShape& shape = *job.shape;
    const Projection projection(s.camera, frame.extent, s.perspective);
    const int cutAxis = axesOf(s.cutPlane).normal;
    const double cutSide = component(projection.back, cutAxis) < 0 ? -1 : 1;
    // The rays run through the sphere beyond which nothing shows: |psi|^2
    // below the surface's value, or too faint to light a pixel.
    const bool log = s.scale == BrightnessScale::Logarithmic;
    double radius;
    if (job.parts) {
        // A superposition's surfaces move; the rays run through the sphere
        // that holds its every term, and its brightness is set from its
        // mean density, the same at every time.
        const hydrogen::SuperpositionShape& moving = job.parts->shape();
        frame.exposure = exposureOf(moving.peak, moving.isovalue(0.9), moving.isovalue(0.99));
        radius = superposedReach(job);
    } else {
        if (s.style == OrbitStyle::Surface)
            frame.isovalue = caches.isovalueOf(s.state, s.fraction);
        frame.exposure = exposureOf(shape.peak, caches.isovalueOf(s.state, 0.9), caches.isovalueOf(s.state, 0.99));
        const Exposure& e = frame.exposure;
        radius = s.style == OrbitStyle::Surface ? shape.reach(frame.isovalue) : shape.reach(log ? e.bottom() : e.cloudFull * kFaintest);
    }
    const Exposure& e = frame.exposure;
    RaySetup& setup = job.traced.setup;
    copy(projection.right, setup.right), copy(projection.up, setup.up), copy(projection.back, setup.back);
    setup.extent = float(frame.extent);
    setup.eye = s.perspective ? float(Projection::kEyeDistance * frame.extent) : 0.0f;
    setup.radius = float(radius);
    setup.cutaway = s.cutaway;
    setup.cutAxis = cutAxis;
    setup.cutSide = float(cutSide);
    setup.cutOffset = float(s.cutOffset);
    // More steps for orbitals of many radial shells, whose surfaces are
    // thinner.
    const int shells = job.parts ? 3 : s.state.n - s.state.l;
    const int steps = s.style == OrbitStyle::Surface
        ? std::max(job.sampling.surfaceStepsAcross, job.sampling.surfaceStepsAcross * shells / 3)
        : job.sampling.stepsAcross;
    const float step = float(2 * radius / std::max(2, steps));
    // The cloud's absorption is set against the sphere that holds all but
    // 1e-3 of the probability, whatever the sphere the rays run through.
    const double absorbedAcross = job.parts ? superposedRadius(job) : shape.radius;
    const Volume* volume = job.volume ? &job.volume->volume() : nullptr;
    const Terms* terms = job.terms.count ? &job.terms : nullptr;
    job.traced.cloud = { &shape.psi, step, float(1 / (log ? e.top : e.cloudFull)), log, float(e.logFactor()),
                         float(s.absorption / absorbedAcross), volume, terms };
    job.traced.showsSurface = s.style == OrbitStyle::Surface;
    if (s.style != OrbitStyle::Surface)
        return;
    SurfaceMarch& surface = job.traced.surface;
    const auto light = [&](const double (&towards)[3], float* out) {
        copy(normalized(towards[0] * projection.right + towards[1] * projection.up + towards[2] * projection.back), out);
    };
    surface.psi = &shape.psi;
    surface.volume = volume;
    surface.terms = terms;
    surface.step = step;
    surface.root = float(std::sqrt(frame.isovalue));
    light(kKeyLight, surface.key);
    light(kFillLight, surface.fill);
    const Vector3 normal = cutSide * Vector3 { cutAxis == 0 ? 1.0 : 0.0, cutAxis == 1 ? 1.0 : 0.0, cutAxis == 2 ? 1.0 : 0.0 };
    copy(normal, surface.cutNormal);
    job.traced.showsInner = showsInnerSurface(s);
    if (job.traced.showsInner) {
        job.traced.inner = surface;
        job.traced.inner.root = job.parts ? 0.0f : float(std::sqrt(caches.isovalueOf(s.state, s.innerFraction)));
        job.traced.outerOpacity = float(kOuterOpacity);
    }
}

// Known dots go straight to the parts of the picture; new ones are drawn
// from |psi|^2 chunk by chunk in a first round. The number of tasks of the
// first round.
int setUpDots(Job& job, OrbitCaches& caches, int threads)
{
    const OrbitSettings& s = job.settings;
    const int count = std::clamp(s.dots, 1, kMaxDots);
    // A superposition's dots move: drawn anew for every picture.
    job.dots = job.parts ? nullptr : caches.knownDots(s.state, count);
    if (!job.dots) {
        job.newDots = caches.roomForDots(count);
        job.dots = job.newDots;
        if (!job.parts)
            job.sampler = caches.samplerOf(s.state);
    }
    job.sums = caches.dotSums();
    const OrbitDots& d = *job.dots;
    const double radius = job.parts ? superposedRadius(job) : job.shape->radius;
    job.splatter.emplace(job.traced.setup, float(radius), job.size,
                         DotSplatter::Dots { d.x.data(), d.y.data(), d.z.data(), d.phase.data(), d.x.size() },
                         !job.parts && hydrogen::isRealValued(s.state), threads, *job.sums);
    return job.newDots ? int((std::size_t(count) + DotSplatter::kChunk - 1) / DotSplatter::kChunk) : job.splatter->parts();
}

// Dots first .. first + count - 1: their positions and psi's phase there.
void drawDotsChunk(const hydrogen::PositionSampler& sampler, OrbitDots& dots, std::size_t first, std::size_t count)
{
    thread_local std::vector<float> cosine, sine;
    cosine.resize(count), sine.resize(count);
    sampler.drawQuickly(1, first, count, dots.x.data() + first, dots.y.data() + first, dots.z.data() + first,
                        cosine.data(), sine.data());
    CallPackPhases(cosine.data(), sine.data(), count, dots.phase.data() + first);
}

// A superposition's proposals: enough that the one in K of them kept at any
// time holds the dots asked for with room to spare (a shortfall is many
// standard deviations away).
std::size_t proposalsFor(const SuperposedParts& parts, int dots)
{
    return std::size_t(std::ceil(1.25 * double(dots) * double(parts.superposition()->terms().size()))) + 256;
}

int chunksOf(std::size_t count)
{
    return int((count + DotSplatter::kChunk - 1) / DotSplatter::kChunk);
}

void makeProposals(const SuperposedParts& parts, SuperposedParts::DotProposals& out, std::size_t first, std::size_t count)
{
    for (std::size_t k = first; k < first + count; ++k) {
        const hydrogen::SuperpositionSampler::Proposal p = parts.sampler().proposal(1, k);
        out.x[k] = float(p.position.x), out.y[k] = float(p.position.y), out.z[k] = float(p.position.z);
        out.threshold[k] = float(p.threshold);
    }
}

// Which proposals the moment keeps, |Psi|^2 reaching their thresholds, and
// Psi's phase at those.
void keepProposals(const SuperposedParts& parts, const Moment& moment, Job& job, std::size_t first, std::size_t count)
{
    thread_local std::vector<double> x, y, z, re, im;
    x.resize(count), y.resize(count), z.resize(count), re.resize(count), im.resize(count);
    const SuperposedParts::DotProposals& p = *job.proposals;
    for (std::size_t k = 0; k < count; ++k)
        x[k] = p.x[first + k], y[k] = p.y[first + k], z[k] = p.z[first + k];
    hydrogen::CallEvaluateSuperposition(parts.field(), moment.timeFs, x.data(), y.data(), z.data(), count, re.data(), im.data(),
                                        moment.globalPhase);
    // The kept, packed in their order from the chunk's start, so that the
    // picture takes whole runs of them.
    std::size_t kept = first;
    for (std::size_t k = 0; k < count; ++k) {
        const double density = re[k] * re[k] + im[k] * im[k];
        if (!(density >= p.threshold[first + k]))
            continue;
        const double modulus = std::sqrt(density);
        job.keptIndex[kept] = std::uint32_t(first + k);
        job.keptCosine[kept] = modulus > 0 ? float(re[k] / modulus) : 1.0f;
        job.keptSine[kept] = modulus > 0 ? float(im[k] / modulus) : 0.0f;
        ++kept;
    }
    job.keptInChunk[first / DotSplatter::kChunk] = kept - first;
}

// The first of the kept proposals, in their order, as the picture's dots,
// in the atom's own unit; and the splatter that draws them.
int drawKeptDots(Job& job, OrbitCaches& caches, int threads)
{
    const OrbitSettings& s = job.settings;
    const std::size_t count = std::size_t(std::clamp(s.dots, 1, kMaxDots));
    job.newDots = caches.roomForDots(int(count));
    OrbitDots& dots = *job.newDots;
    const SuperposedParts::DotProposals& p = *job.proposals;
    const float inverseUnit = float(1 / s.lengthUnit);
    // Each chunk's run in turn; the phases move down in place, as the taken
    // never pass a chunk's start.
    std::size_t taken = 0;
    for (std::size_t c = 0; c < job.keptInChunk.size() && taken < count; ++c) {
        const std::size_t from = c * DotSplatter::kChunk, run = std::min(job.keptInChunk[c], count - taken);
        for (std::size_t k = 0; k < run; ++k) {
            const std::uint32_t i = job.keptIndex[from + k];
            dots.x[taken + k] = p.x[i] * inverseUnit, dots.y[taken + k] = p.y[i] * inverseUnit, dots.z[taken + k] = p.z[i] * inverseUnit;
        }
        std::copy_n(job.keptCosine.get() + from, run, job.keptCosine.get() + taken);
        std::copy_n(job.keptSine.get() + from, run, job.keptSine.get() + taken);
        taken += run;
    }
    dots.x.resize(taken), dots.y.resize(taken), dots.z.resize(taken), dots.phase.resize(taken);
    CallPackPhases(job.keptCosine.get(), job.keptSine.get(), taken, dots.phase.data());
    job.dots = job.newDots;
    job.sums = caches.dotSums();
    job.splatter.emplace(job.traced.setup, float(superposedRadius(job)), job.size,
                         DotSplatter::Dots { dots.x.data(), dots.y.data(), dots.z.data(), dots.phase.data(), taken }, false, threads,
                         *job.sums);
    return job.splatter->parts();
}

} // namespace

std::string failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "there is not enough memory for a picture of this size";
    } catch (const std::length_error&) {
        return "there is not enough memory for a picture of this size";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

OrbitRenderer::OrbitRenderer(int threads)
    : pool_(threads)
{
}

OrbitRenderer::~OrbitRenderer()
{
    pool_.stop();
}

RenderPool::Job OrbitRenderer::stereoJobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done)
{
    struct Stereo {
        RenderPool::Job eyes[2];
        std::shared_ptr<const OrbitFrame> frames[2];
        int eye = 0;
    };
    auto stereo = std::make_shared<Stereo>();
    for (int k = 0; k < 2; ++k) {
        OrbitSettings one = settings;
        one.anaglyph = false;
        one.camera = eyeCamera(settings.camera, k == 0 ? Eye::Left : Eye::Right);
        // A weak pointer: the eyes' steps live in the stereo job itself.
        stereo->eyes[k] = jobFor(one, sampling, size, [weak = std::weak_ptr<Stereo>(stereo), k](std::shared_ptr<const OrbitFrame> f) {
            if (auto s = weak.lock())
                s->frames[k] = std::move(f);
        });
    }
    RenderPool::Job steps;
    steps.prepare = [stereo] { return stereo->eyes[0].prepare(); };
    steps.tile = [stereo](int tile) { stereo->eyes[stereo->eye].tile(tile); };
    steps.nextRound = [stereo] {
        Stereo& s = *stereo;
        if (const int more = s.eyes[s.eye].nextRound())
            return more;
        if (s.eye == 1)
            return 0;
        s.eyes[0].finish();
        s.eye = 1;
        return s.eyes[1].prepare();
    };
    steps.finish = [this, stereo, settings, done] {
        Stereo& s = *stereo;
        s.eyes[1].finish();
        if (!s.frames[0] || !s.frames[1] || s.frames[0]->failed() || s.frames[1]->failed()) {
            if (done)
                done(s.frames[0] && s.frames[0]->failed() ? s.frames[0] : s.frames[1]);
            return;
        }
        const OrbitFrame& right = *s.frames[1];
        std::shared_ptr<OrbitFrame> frame = caches_.frame(right.size);
        frame->settings = settings;
        frame->sampling = right.sampling;
        frame->extent = right.extent;
        frame->isovalue = right.isovalue;
        frame->exposure = right.exposure;
        combineAnaglyph(s.frames[0]->pixels, s.frames[1]->pixels, frame->pixels);
        s.frames[0].reset(), s.frames[1].reset();
        if (done)
            done(std::move(frame));
    };
    // The eye's own failed step makes the frame that says why.
    steps.failed = [stereo, done](std::exception_ptr error) {
        Stereo& s = *stereo;
        s.eyes[s.eye].failed(error);
        if (done)
            done(std::move(s.frames[s.eye]));
    };
    return steps;
}

RenderPool::Job OrbitRenderer::jobFor(const OrbitSettings& settings, const Sampling& sampling, int size, Done done)
{
    auto job = std::make_shared<Job>();
    job->settings = settings;
    job->sampling = sampling;
    job->size = size;
    RenderPool::Job steps;
    steps.prepare = [this, job] {
        Job& j = *job;
        const OrbitSettings& s = j.settings;
        j.shape = caches_.shapeOf(s.state);
        j.frame = caches_.frame(j.size);
        j.frame->settings = s;
        j.frame->sampling = j.sampling;
        j.traced.sampling = j.sampling;
        j.traced.size = j.size;
        if (s.moment) {
            j.parts = caches_.partsOf(s.moment.superposition);
            j.frame->extent = momentExtent(s);
            if (s.style == OrbitStyle::Dots) {
                setUpRays(j, caches_);
                const std::size_t count = proposalsFor(*j.parts, s.dots);
                j.proposals = j.parts->knownProposals(count);
                j.proposalCount = count;
                j.keptInChunk.assign(std::size_t(chunksOf(count)), 0);
                j.keptIndex.reset(new std::uint32_t[count]);
                j.keptCosine.reset(new float[count]), j.keptSine.reset(new float[count]);
                if (!j.proposals) {
                    j.newProposals = std::make_shared<SuperposedParts::DotProposals>();
                    for (auto* v : { &j.newProposals->x, &j.newProposals->y, &j.newProposals->z, &j.newProposals->threshold })
                        v->resize(count);
                    j.proposals = j.newProposals;
                }
                j.dotStage = j.newProposals ? Job::DotStage::Proposals : Job::DotStage::Keep;
                return chunksOf(count);
            }
            if (!j.sampling.moving) {
                // The final picture sums the states' formulas; its grid
                // serves only to find the surface that encloses the fraction.
                const auto factors = j.parts->superposition()->basisAt(s.moment.timeFs, s.moment.globalPhase);
                const double scale = std::pow(s.lengthUnit, -1.5);
                for (const std::complex<double>& f : factors)
                    j.termRe.push_back(float(f.real() * scale)), j.termIm.push_back(float(f.imag() * scale));
                j.terms = { j.parts->basisStates().data(), j.termRe.data(), j.termIm.data(), factors.size() };
            }
            if (j.sampling.moving || s.style == OrbitStyle::Surface) {
                j.volume.emplace(j.parts, s.moment, superposedReach(j), s.lengthUnit, caches_.volumeBuffer(),
                                 s.style == OrbitStyle::Surface);
                setUpRays(j, caches_);
                return j.volume->tasks();
            }
            setUpRays(j, caches_);
            return layTiles(j.traced);
        } else {
            j.frame->extent = extentOf(s, *j.shape, caches_.isovalueOf(s.state, shownFraction(s)));
        }
        setUpRays(j, caches_);
        if (s.style == OrbitStyle::Dots)
            return setUpDots(j, caches_, pool_.threads());
        return layTiles(j.traced);
    };
    steps.tile = [job](int tile) {
        Job& j = *job;
        if (j.volume && j.round == 0)
            return j.volume->fill(tile);
        if (j.dotStage == Job::DotStage::Proposals || j.dotStage == Job::DotStage::Keep) {
            const std::size_t first = std::size_t(tile) * DotSplatter::kChunk;
            const std::size_t count = std::min(DotSplatter::kChunk, j.proposalCount - first);
            if (j.dotStage == Job::DotStage::Proposals)
                makeProposals(*j.parts, *j.newProposals, first, count);
            else
                keepProposals(*j.parts, j.settings.moment, j, first, count);
            return;
        }
        if (j.dotStage == Job::DotStage::Draw)
            return j.splatter->draw(tile, j.frame->pixels.data());
        if (!j.splatter)
            return traceTile(j.traced, tile, j.frame->pixels.data());
        if (j.round == 0 && j.newDots) {
            const std::size_t first = std::size_t(tile) * DotSplatter::kChunk;
            const std::size_t count = std::min(DotSplatter::kChunk, j.newDots->x.size() - first);
            drawDotsChunk(*j.sampler, *j.newDots, first, count);
        } else {
            j.splatter->draw(tile, j.frame->pixels.data());
        }
    };
    steps.nextRound = [this, job] {
        Job& j = *job;
        switch (j.dotStage) {
        case Job::DotStage::Proposals:
            j.parts->keepProposals(j.newProposals);
            j.dotStage = Job::DotStage::Keep;
            return chunksOf(j.proposalCount);
        case Job::DotStage::Keep:
            j.dotStage = Job::DotStage::Draw;
            return drawKeptDots(j, caches_, pool_.threads());
        case Job::DotStage::Draw:
            return 0;
        case Job::DotStage::None:
            break;
        }
        if (j.volume && j.round == 0) {
            // The surface that encloses the fraction now, and the one inside it.
            j.round = 1;
            if (j.settings.style == OrbitStyle::Surface) {
                const hydrogen::DensityHistogram histogram = j.volume->histogram();
                j.frame->isovalue = histogram.isovalue(j.settings.fraction);
                j.traced.surface.root = float(std::sqrt(j.frame->isovalue));
                if (j.traced.showsInner)
                    j.traced.inner.root = float(std::sqrt(histogram.isovalue(j.settings.innerFraction)));
            }
            return layTiles(j.traced);
        }
        if (!j.splatter || j.round > 0 || !j.newDots)
            return 0;
        j.round = 1;
        return j.splatter->parts();
    };
    // The dots' buffers back before the picture is out, so that the next
    // picture finds them free; and the grid's.
    const auto letGo = [this](Job& j) {
        j.splatter.reset(), j.sums.reset(), j.dots.reset(), j.newDots.reset();
        j.proposals.reset(), j.newProposals.reset();
        j.keptIndex.reset(), j.keptCosine.reset(), j.keptSine.reset();
        if (j.volume)
            caches_.giveVolume(j.volume->release());
        j.volume.reset();
    };
    steps.finish = [this, job, letGo, done] {
        if (job->newDots && !job->parts)
            caches_.keepDots(job->settings.state, int(job->newDots->x.size()), job->newDots);
        letGo(*job);
        // The picture's holder alone keeps it, so that its pixels come back
        // as soon as that one lets go.
        std::shared_ptr<const OrbitFrame> frame = std::move(job->frame);
        if (done)
            done(std::move(frame));
    };
    steps.failed = [job, letGo, done](std::exception_ptr error) {
        letGo(*job);
        job->frame.reset();
        if (!done)
            return;
        auto frame = std::make_shared<OrbitFrame>();
        frame->settings = job->settings;
        frame->sampling = job->sampling;
        frame->size = job->size;
        frame->failure = failureText(error);
        done(std::move(frame));
    };
    return steps;
}

std::shared_ptr<const OrbitFrame> OrbitRenderer::render(const OrbitSettings& settings, const Sampling& sampling, int size)
{
    std::shared_ptr<const OrbitFrame> result;
    const Done keep = [&](std::shared_ptr<const OrbitFrame> frame) { result = std::move(frame); };
    RenderPool::Job job = settings.anaglyph ? stereoJobFor(settings, sampling, size, keep) : jobFor(settings, sampling, size, keep);
    job.failed = nullptr; // run() throws it instead
    pool_.run(std::move(job));
    return result;
}

void OrbitRenderer::renderLater(const OrbitSettings& settings, const Sampling& sampling, int size, Done done)
{
    pool_.start(settings.anaglyph ? stereoJobFor(settings, sampling, size, std::move(done))
                                  : jobFor(settings, sampling, size, std::move(done)));
}

} // namespace explorer
