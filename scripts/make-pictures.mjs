// Regenerates the numbered pictures in resources/pictures/ from the TeX sources
// below: equations and species formulas are typeset by MathJax (TeX input, SVG
// output with glyphs as paths), the logo and the two illustrations are drawn
// here around typeset labels.
//
// Every file is written as a single flat SVG Tiny 1.2 document whose view box is
// the size in logical pixels of the control that shows it, black on
// transparent. Typeset glyphs become paths and rectangles in absolute
// coordinates, with no nested <svg>, <use>, <defs>, <text> or transforms, so
// that QSvgRenderer (SVG Tiny only) draws them exactly as MathJax laid them out;
// the drawings use only paths, rectangles and circles.
//
// Usage: node make-pictures.mjs MATHJAX_PREFIX OUTPUT_DIR QRC_FILE
//   MATHJAX_PREFIX  a folder whose node_modules holds mathjax-full (3.2.x)

import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const [mathjaxPrefix, outDir, qrcFile] = process.argv.slice(2);
if (!mathjaxPrefix || !outDir || !qrcFile) {
    console.error('usage: node make-pictures.mjs MATHJAX_PREFIX OUTPUT_DIR QRC_FILE');
    process.exit(2);
}
const require = createRequire(path.join(path.resolve(mathjaxPrefix), 'resolve.js'));
const { mathjax } = require('mathjax-full/js/mathjax.js');
const { TeX } = require('mathjax-full/js/input/tex.js');
const { SVG } = require('mathjax-full/js/output/svg.js');
const { liteAdaptor } = require('mathjax-full/js/adaptors/liteAdaptor.js');
const { RegisterHTMLHandler } = require('mathjax-full/js/handlers/html.js');
const { AllPackages } = require('mathjax-full/js/input/tex/AllPackages.js');

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const mathDocument = mathjax.document('', {
    InputJax: new TeX({ packages: AllPackages }),
    OutputJax: new SVG({ fontCache: 'none' }),
});

// ---------------------------------------------------------------------------
// Picture sources. Sizes are those of the controls that show the pictures.
// Pictures of one `group` share one type size, the largest that lets every
// member of the group fit its own control; `cap` limits the size of the em in
// pixels. Species formulas also share one baseline.

const EQ_CAP = 17;     // largest em of an equation [px]
const SPECIES_CAP = 17;

const species = (tex) => ({ tex, group: 'species', cap: SPECIES_CAP, baseline: true });
const prefixed = (prefix, formula) => species(`\\textit{${prefix}}\\text{-}\\mathrm{${formula}}`);

const PICTURES = [
    { id: 168, name: 'Logo10', w: 368, h: 87, draw: drawLogo },
    // Title window: the Peng-Robinson equation of state and its temperature function.
    { id: 169, name: 'EoS_268', w: 268, h: 50, group: 'title',
      tex: String.raw`P = \frac{RT}{V-b} - \frac{a(T)}{V(V+b)+b(V-b)}` },
    { id: 170, name: 'aT_228', w: 228, h: 60, group: 'title',
      tex: String.raw`a(T) = a_c\left[1+\kappa\left(1-\sqrt{\frac{T}{T_c}}\right)\right]^2` },
    { id: 171, name: 'kappa_293', w: 293, h: 20, group: 'title',
      tex: String.raw`\kappa = 0.37464 + 1.54226\,\omega - 0.26992\,\omega^2` },
    { id: 172, name: 'H2O_42', w: 42, h: 25, ...species(String.raw`\mathrm{H_2O}`) },
    // Mixing-rule sheet: pure-gas parameters from the critical point, mixing rules.
    { id: 173, name: 'Acrit_186', w: 186, h: 50, group: 'mixing',
      tex: String.raw`a_{c,i} = 0.45724\,\frac{R^2\,T_{c,i}^2}{P_{c,i}}` },
    { id: 174, name: 'Bcrit_168', w: 168, h: 45, group: 'mixing',
      tex: String.raw`b_i = 0.07780\,\frac{R\,T_{c,i}}{P_{c,i}}` },
    { id: 175, name: 'Amix_155', w: 155, h: 45, group: 'mixing',
      tex: String.raw`a = \sum_i \sum_j x_i\,x_j\,a_{ij}` },
    { id: 176, name: 'Bmix_121', w: 121, h: 45, group: 'mixing',
      tex: String.raw`b = \sum_i x_i\,b_i` },
    { id: 177, name: 'Aij_153', w: 153, h: 30, group: 'mixing',
      tex: String.raw`a_{ij} = \left(1-k_{ij}\right)\sqrt{a_i\,a_j}` },
    { id: 178, name: 'CO2_42', w: 42, h: 25, ...species(String.raw`\mathrm{CO_2}`) },
    { id: 179, name: 'N2_27', w: 27, h: 25, ...species(String.raw`\mathrm{N_2}`) },
    { id: 180, name: 'H2S_39', w: 39, h: 25, ...species(String.raw`\mathrm{H_2S}`) },
    { id: 181, name: 'NH3_41', w: 41, h: 25, ...species(String.raw`\mathrm{NH_3}`) },
    { id: 182, name: 'H2_27', w: 27, h: 25, ...species(String.raw`\mathrm{H_2}`) },
    { id: 183, name: 'O2_29', w: 29, h: 25, ...species(String.raw`\mathrm{O_2}`) },
    { id: 184, name: 'CO_35', w: 35, h: 25, ...species(String.raw`\mathrm{CO}`) },
    { id: 185, name: 'CH4_42', w: 42, h: 25, ...species(String.raw`\mathrm{CH_4}`) },
    { id: 186, name: 'C2H6_48', w: 48, h: 25, ...species(String.raw`\mathrm{C_2H_6}`) },
    { id: 187, name: 'C3H8_48', w: 48, h: 25, ...species(String.raw`\mathrm{C_3H_8}`) },
    { id: 188, name: 'iC4H10_66', w: 66, h: 25, ...prefixed('i', 'C_4H_{10}') },
    { id: 189, name: 'nC4H10_72', w: 72, h: 25, ...prefixed('n', 'C_4H_{10}') },
    { id: 190, name: 'iC5H12_66', w: 66, h: 25, ...prefixed('i', 'C_5H_{12}') },
    { id: 191, name: 'nC5H12_72', w: 72, h: 25, ...prefixed('n', 'C_5H_{12}') },
    { id: 192, name: 'nC6H14_72', w: 72, h: 25, ...prefixed('n', 'C_6H_{14}') },
    { id: 193, name: 'nC7H16_72', w: 72, h: 25, ...prefixed('n', 'C_7H_{16}') },
    { id: 194, name: 'nC8H18_72', w: 72, h: 25, ...prefixed('n', 'C_8H_{18}') },
    { id: 195, name: 'nC9H20_72', w: 72, h: 25, ...prefixed('n', 'C_9H_{20}') },
    { id: 196, name: 'nC10H22_79', w: 79, h: 25, ...prefixed('n', 'C_{10}H_{22}') },
    { id: 197, name: 'Vapour', w: 120, h: 45, draw: drawVapour },
    // Spinodal: the Hessian of the Helmholtz energy in V and the amounts n_2..n_N
    // (the amount of the first species is held fixed) is singular.
    { id: 199, name: 'spinodal_295', w: 295, h: 100, group: 'spinodal',
      tex: String.raw`\begin{vmatrix}
          A_{VV} & A_{Vn_2} & \cdots & A_{Vn_N}\\
          A_{n_2V} & A_{n_2n_2} & \cdots & A_{n_2n_N}\\
          \vdots & \vdots & \ddots & \vdots\\
          A_{n_NV} & A_{n_Nn_2} & \cdots & A_{n_Nn_N}
        \end{vmatrix} = 0` },
    { id: 200, name: 'AVV_161', w: 161, h: 60, group: 'spinodal',
      tex: String.raw`A_{VV} = \left(\frac{\partial^2 A}{\partial V^2}\right)_{T,\,n}` },
    { id: 201, name: 'ANV_166', w: 161, h: 60, group: 'spinodal',
      tex: String.raw`A_{n_iV} = \left(\frac{\partial^2 A}{\partial n_i\,\partial V}\right)_{T,\,n_{j\neq i}}` },
    // Pseudo-critical point: the critical conditions of the Peng-Robinson
    // pressure with the mixture's a(T) and b.
    { id: 202, name: 'dpdv_322', w: 322, h: 60, group: 'explain',
      tex: String.raw`\left(\frac{\partial P}{\partial V}\right)_T = -\frac{RT}{(V-b)^2}
          + \frac{2a\,(V+b)}{\left(V^2+2bV-b^2\right)^2} = 0` },
    { id: 203, name: 'dpdv2_441', w: 441, h: 60, group: 'explain',
      tex: String.raw`\left(\frac{\partial^2 P}{\partial V^2}\right)_T = \frac{2RT}{(V-b)^3}
          - \frac{2a\,\left(3V^2+6bV+5b^2\right)}{\left(V^2+2bV-b^2\right)^3} = 0` },
    { id: 204, name: 'vc_249', w: 249, h: 40, group: 'explain',
      tex: String.raw`V_c = \left(1+\sqrt[3]{4+\sqrt{8}}+\sqrt[3]{4-\sqrt{8}}\right)b` },
    { id: 205, name: 'Tc_204', w: 204, h: 70, group: 'explain',
      tex: String.raw`T_c = \frac{a(T_c)}{R\,b}\cdot\frac{4+2S}{\left(\frac{2}{S}+4+S\right)^2}` },
    { id: 206, name: 'S_163', w: 163, h: 30, group: 'explain',
      tex: String.raw`S = \sqrt[3]{4+\sqrt{8}}+\sqrt[3]{4-\sqrt{8}}` },
    { id: 207, name: 'Pc_232', w: 232, h: 70, group: 'explain',
      tex: String.raw`P_c = \frac{a(T_c)}{b^2}\cdot\frac{S^2-2}{\left(S^2+4S+2\right)^2}` },
    { id: 208, name: 'a_232', w: 232, h: 50, group: 'explain',
      tex: String.raw`a(T_c) = 0.45724\,\frac{R^2\,T_c^2}{P_c}` },
    { id: 209, name: 'b_158', w: 158, h: 50, group: 'explain',
      tex: String.raw`b = 0.07780\,\frac{R\,T_c}{P_c}` },
    // Thermodynamic functions.
    { id: 210, name: 'Entropy_148', w: 148, h: 55, group: 'functions',
      tex: String.raw`\left(\frac{\partial S}{\partial V}\right)_T = \left(\frac{\partial P}{\partial T}\right)_V` },
    { id: 211, name: 'Helmholtz_127', w: 127, h: 55, group: 'functions',
      tex: String.raw`\mathrm{d}A = -S\,\mathrm{d}T - P\,\mathrm{d}V` },
    { id: 212, name: 'Energy_215', w: 215, h: 55, group: 'functions',
      tex: String.raw`\mathrm{d}U = T\,\mathrm{d}S - P\,\mathrm{d}V` },
    { id: 213, name: 'Enthalpy_161', w: 161, h: 25, group: 'functions',
      tex: String.raw`H = U + PV` },
    { id: 214, name: 'Gibbs_214', w: 214, h: 25, group: 'functions',
      tex: String.raw`G = H - TS = A + PV` },
    { id: 215, name: 'chem_129', w: 129, h: 60, group: 'functions',
      tex: String.raw`\mu_i = \left(\frac{\partial G}{\partial n_i}\right)_{T,\,P,\,n_{j\neq i}}` },
    { id: 216, name: 'gas_354', w: 354, h: 50, draw: drawFluidSystem },
    { id: 217, name: 'Ar_31', w: 31, h: 25, ...species(String.raw`\mathrm{Ar}`) },
];

// ---------------------------------------------------------------------------
// Flattening MathJax's SVG into absolute path data.

// An axis-aligned affine map x' = sx*x + tx, y' = sy*y + ty; MathJax uses only
// translations and scalings.
const IDENTITY = { sx: 1, sy: 1, tx: 0, ty: 0 };
const compose = (outer, inner) => ({
    sx: outer.sx * inner.sx, sy: outer.sy * inner.sy,
    tx: outer.sx * inner.tx + outer.tx, ty: outer.sy * inner.ty + outer.ty,
});
const apply = (m, x, y) => [m.sx * x + m.tx, m.sy * y + m.ty];

function parseTransform(text) {
    let m = IDENTITY;
    if (!text) return m;
    const re = /(\w+)\(([^)]*)\)/g;
    let match;
    while ((match = re.exec(text))) {
        const v = match[2].split(/[\s,]+/).filter(Boolean).map(Number);
        let t;
        if (match[1] === 'translate') t = { sx: 1, sy: 1, tx: v[0], ty: v[1] ?? 0 };
        else if (match[1] === 'scale') t = { sx: v[0], sy: v[1] ?? v[0], tx: 0, ty: 0 };
        else if (match[1] === 'matrix' && v[1] === 0 && v[2] === 0)
            t = { sx: v[0], sy: v[3], tx: v[4], ty: v[5] };
        else throw new Error(`unsupported transform ${match[0]}`);
        m = compose(m, t);
    }
    return m;
}

const ARITY = { M: 2, L: 2, T: 2, H: 1, V: 1, Q: 4, S: 4, C: 6, Z: 0 };

// Path data as a list of absolute commands [letter, ...numbers].
function parsePath(d) {
    const tokens = d.match(/[A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g) ?? [];
    const out = [];
    let i = 0;
    let cmd = null;
    while (i < tokens.length) {
        if (/[A-Za-z]/.test(tokens[i])) {
            cmd = tokens[i++];
            if (!(cmd in ARITY)) throw new Error(`unsupported path command ${cmd}`);
            if (cmd === 'Z') { out.push(['Z']); continue; }
        }
        const n = ARITY[cmd];
        const args = tokens.slice(i, i + n).map(Number);
        if (args.length !== n) throw new Error('truncated path data');
        out.push([cmd, ...args]);
        i += n;
        if (cmd === 'M') cmd = 'L';
    }
    return out;
}

function mapPath(commands, m) {
    return commands.map(([c, ...a]) => {
        if (c === 'H') return [c, m.sx * a[0] + m.tx];
        if (c === 'V') return [c, m.sy * a[0] + m.ty];
        const r = [c];
        for (let k = 0; k < a.length; k += 2) r.push(...apply(m, a[k], a[k + 1]));
        return r;
    });
}

function pathBox(commands) {
    const box = emptyBox();
    let x = 0, y = 0;
    for (const [c, ...a] of commands) {
        if (c === 'Z') continue;
        if (c === 'H') x = a[0];
        else if (c === 'V') y = a[0];
        else {
            for (let k = 0; k < a.length; k += 2) addPoint(box, a[k], a[k + 1]);
            x = a[a.length - 2]; y = a[a.length - 1];
        }
        addPoint(box, x, y);
    }
    return box;
}

const emptyBox = () => ({ x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity });
function addPoint(b, x, y) {
    b.x0 = Math.min(b.x0, x); b.x1 = Math.max(b.x1, x);
    b.y0 = Math.min(b.y0, y); b.y1 = Math.max(b.y1, y);
}
const unionBox = (b, c) => { addPoint(b, c.x0, c.y0); addPoint(b, c.x1, c.y1); return b; };
const inside = (b, c, eps = 1e-6) =>
    b.x0 >= c.x0 - eps && b.x1 <= c.x1 + eps && b.y0 >= c.y0 - eps && b.y1 <= c.y1 + eps;

// x positions of the long (near-)vertical edges of a path, left to right;
// edges closer than `merge` count as one.
function verticalEdges(commands, minLength, merge) {
    const xs = [];
    let x = 0, y = 0;
    for (const [c, ...a] of commands) {
        let nx = x, ny = y;
        if (c === 'Z') continue;
        if (c === 'H') nx = a[0];
        else if (c === 'V') ny = a[0];
        else { nx = a[a.length - 2]; ny = a[a.length - 1]; }
        const straight = c === 'V' || c === 'L';
        if (straight && Math.abs(ny - y) >= minLength && Math.abs(nx - x) <= 0.02 * Math.abs(ny - y))
            xs.push(0.5 * (x + nx));
        x = nx; y = ny;
    }
    xs.sort((p, q) => p - q);
    const edges = [];
    for (const v of xs) if (!edges.length || v - edges[edges.length - 1] > merge) edges.push(v);
    return edges;
}

// Shapes in absolute picture coordinates: { kind: 'path', cmds } or
// { kind: 'rect', x, y, w, h }.
function flatten(node, m, shapes, log) {
    const kind = adaptor.kind(node);
    if (kind === '#text' || kind === '#comment') return;
    const attr = (n) => adaptor.getAttribute(node, n);
    const local = compose(m, parseTransform(attr('transform')));
    switch (kind) {
    case 'g':
        for (const child of adaptor.childNodes(node)) flatten(child, local, shapes, log);
        return;
    case 'path': {
        const d = attr('d');
        if (d) shapes.push({ kind: 'path', cmds: mapPath(parsePath(d), local) });
        return;
    }
    case 'rect': {
        const [xa, ya] = apply(local, +attr('x') || 0, +attr('y') || 0);
        const [xb, yb] = apply(local, (+attr('x') || 0) + +attr('width'), (+attr('y') || 0) + +attr('height'));
        shapes.push({ kind: 'rect', x: Math.min(xa, xb), y: Math.min(ya, yb), w: Math.abs(xb - xa), h: Math.abs(yb - ya) });
        return;
    }
    case 'svg': {
        // A nested viewport: MathJax uses these to stretch the extender of a tall
        // delimiter and clips it to the viewport. SVG Tiny has no nested
        // viewports, so map the contents into place and do the clipping here.
        const [vx, vy, vw, vh] = attr('viewBox').split(/[\s,]+/).map(Number);
        const w = +attr('width'), h = +attr('height');
        const inner = compose(local, { sx: w / vw, sy: h / vh, tx: (+attr('x') || 0) - vx * w / vw, ty: (+attr('y') || 0) - vy * h / vh });
        const clipA = apply(local, +attr('x') || 0, +attr('y') || 0);
        const clipB = apply(local, (+attr('x') || 0) + w, (+attr('y') || 0) + h);
        const clip = emptyBox();
        addPoint(clip, ...clipA); addPoint(clip, ...clipB);
        const innerShapes = [];
        for (const child of adaptor.childNodes(node)) flatten(child, inner, innerShapes, log);
        for (const s of innerShapes) {
            const box = s.kind === 'rect' ? { x0: s.x, y0: s.y, x1: s.x + s.w, y1: s.y + s.h } : pathBox(s.cmds);
            if (inside(box, clip)) { shapes.push(s); continue; }
            if (s.kind !== 'path' || box.x0 < clip.x0 - 1e-6 || box.x1 > clip.x1 + 1e-6)
                throw new Error('nested viewport with a clip other than a vertical extender');
            // A vertical extender is a set of vertical strips: keep each strip
            // between the clip's top and bottom.
            const xs = verticalEdges(s.cmds, 0.25 * (box.y1 - box.y0), 0.1 * (box.x1 - box.x0));
            if (xs.length < 2 || xs.length % 2) throw new Error('extender without vertical strips');
            const y0 = Math.max(box.y0, clip.y0), y1 = Math.min(box.y1, clip.y1);
            for (let k = 0; k < xs.length; k += 2)
                shapes.push({ kind: 'rect', x: xs[k], y: y0, w: xs[k + 1] - xs[k], h: y1 - y0 });
            log.push(`extender clipped to ${xs.length / 2} strip(s)`);
        }
        return;
    }
    default:
        throw new Error(`unsupported element <${kind}> in typeset output`);
    }
}

function shapesBox(shapes) {
    const box = emptyBox();
    for (const s of shapes)
        unionBox(box, s.kind === 'rect' ? { x0: s.x, y0: s.y, x1: s.x + s.w, y1: s.y + s.h } : pathBox(s.cmds));
    return box;
}

// Typesets TeX and returns its shapes in em/1000 units, baseline at y = 0,
// y downwards, with the ink box.
function typeset(tex, { display = true } = {}) {
    const node = mathDocument.convert(tex, { display, em: 16, ex: 8, containerWidth: 100000 });
    let svg = node;
    while (adaptor.kind(svg) !== 'svg') svg = adaptor.firstChild(svg);
    const errors = [];
    (function scan(n) {
        if (adaptor.kind(n) === 'g' && adaptor.getAttribute(n, 'data-mml-node') === 'merror') errors.push(n);
        for (const c of adaptor.childNodes(n) ?? []) if (adaptor.kind(c) !== '#text') scan(c);
    })(svg);
    if (errors.length) throw new Error(`TeX error in: ${tex}`);
    const shapes = [];
    const log = [];
    for (const child of adaptor.childNodes(svg)) flatten(child, IDENTITY, shapes, log);
    return { shapes, box: shapesBox(shapes), log };
}

const fmt = (v) => {
    const r = Math.round(v * 100) / 100;
    return Object.is(r, -0) ? '0' : String(r);
};

function shapesToSvg(shapes, m) {
    return shapes.map((s) => {
        if (s.kind === 'rect') {
            const [xa, ya] = apply(m, s.x, s.y);
            const [xb, yb] = apply(m, s.x + s.w, s.y + s.h);
            return `<rect x="${fmt(Math.min(xa, xb))}" y="${fmt(Math.min(ya, yb))}" width="${fmt(Math.abs(xb - xa))}" height="${fmt(Math.abs(yb - ya))}"/>`;
        }
        const d = mapPath(s.cmds, m).map(([c, ...a]) => c + a.map(fmt).join(' ')).join('');
        return `<path d="${d}"/>`;
    }).join('\n');
}

// Places typeset TeX with its ink box's left edge at x, its baseline at y, at an
// em of `em` pixels; returns SVG markup.
function placeTex(tex, x, baseline, em, options = {}) {
    const t = typeof tex === 'string' ? typeset(tex, options) : tex;
    const s = em / 1000;
    return shapesToSvg(t.shapes, { sx: s, sy: s, tx: x - s * t.box.x0, ty: baseline });
}

function svgDocument(picture, body) {
    return `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="${picture.w}" height="${picture.h}" viewBox="0 0 ${picture.w} ${picture.h}">
<title>${picture.name}</title>
${body}
</svg>
`;
}

const inkGroup = (markup) => `<g fill="#000" stroke="none">\n${markup}\n</g>`;

// ---------------------------------------------------------------------------
// Drawn pictures.

// Peng-Robinson isotherms in reduced variables (Tc = Pc = R = 1) for a simple
// fluid (acentric factor 0): P(V) = T/(V - b) - a(T)/(V^2 + 2bV - b^2).
const PR = (() => {
    const X = Math.cbrt(4 + Math.sqrt(8)) + Math.cbrt(4 - Math.sqrt(8));
    const omegaA = (X * X + 4 * X + 2) ** 2 * (X * X - 2) / (4 * X ** 4 * (X + 2) ** 2);
    const omegaB = (X * X - 2) / (2 * X * X * (X + 2));
    const kappa = 0.37464;
    const b = omegaB;
    const a = (T) => omegaA * (1 + kappa * (1 - Math.sqrt(T))) ** 2;
    const Vc = (1 + X) * b;
    const pressure = (T, V) => T / (V - b) - a(T) / (V * V + 2 * b * V - b * b);
    // Liquid and vapour volumes and pressure of coexistence at T < 1: the
    // pressure at which the loop of the isotherm encloses equal areas above and
    // below it (Maxwell).
    function saturation(T) {
        const grid = [];
        for (let k = 0; k <= 6000; ++k) grid.push(b * (1 + 1e-4) * Math.pow(1e4, k / 6000));
        const p = grid.map((V) => pressure(T, V));
        let iMin = -1, iMax = -1;
        for (let k = 1; k + 1 < grid.length; ++k) {
            if (iMin < 0 && p[k] < p[k - 1] && p[k] < p[k + 1]) iMin = k;
            if (iMin >= 0 && p[k] > p[k - 1] && p[k] > p[k + 1]) { iMax = k; break; }
        }
        const root = (P, k0, k1) => {
            for (let k = k0; k < k1; ++k) {
                if ((p[k] - P) * (p[k + 1] - P) > 0) continue;
                let lo = grid[k], hi = grid[k + 1];
                for (let it = 0; it < 60; ++it) {
                    const mid = 0.5 * (lo + hi);
                    if ((pressure(T, lo) - P) * (pressure(T, mid) - P) <= 0) hi = mid; else lo = mid;
                }
                return 0.5 * (lo + hi);
            }
            throw new Error('no volume root');
        };
        // Integral of P dV in closed form.
        const F = (V) => T * Math.log(V - b)
            - a(T) / (2 * Math.SQRT2 * b) * Math.log((V + b - Math.SQRT2 * b) / (V + b + Math.SQRT2 * b));
        const split = (P) => {
            const vl = root(P, 0, iMin), vv = root(P, iMax, grid.length - 1);
            return { P, vl, vv, gap: F(vv) - F(vl) - P * (vv - vl) };
        };
        let lo = Math.max(p[iMin], 1e-3), hi = p[iMax];
        for (let it = 0; it < 60; ++it) {
            const mid = 0.5 * (lo + hi);
            if (split(mid).gap > 0) lo = mid; else hi = mid;
        }
        return split(0.5 * (lo + hi));
    }
    return { Vc, pressure, saturation };
})();

function drawLogo(picture) {
    // Motif: three isotherms in the P-V plane (volume on a logarithmic scale),
    // below, at and above the critical temperature, the tie line of
    // liquid-vapour coexistence across the loop of the lowest one, and the
    // critical point.
    const frame = { x0: 14, y0: 10, x1: 110, y1: 72 };    // plot area [px]
    const vMin = 0.48, vMax = 5.0, pMax = 1.6;           // V/Vc, P/Pc
    const X = (v) => frame.x0 + Math.log(v / vMin) / Math.log(vMax / vMin) * (frame.x1 - frame.x0);
    const Y = (p) => frame.y1 - p / pMax * (frame.y1 - frame.y0);
    const isotherm = (T) => {
        // The curve from where it enters the plot area through its top edge.
        const pts = [];
        let last = null;
        for (let k = 0; k <= 300; ++k) {
            const v = vMin * Math.pow(vMax / vMin, k / 300);
            const p = PR.pressure(T, v * PR.Vc);
            if (p <= pMax) {
                if (!pts.length && last) {
                    const f = (last[1] - pMax) / (last[1] - p);
                    pts.push([last[0] + f * (v - last[0]), pMax]);
                }
                pts.push([v, p]);
            }
            last = [v, p];
        }
        return 'M' + pts.map(([v, p]) => `${fmt(X(v))} ${fmt(Y(p))}`).join('L');
    };
    const tie = PR.saturation(0.92);
    const parts = [
        ...[0.92, 1.0, 1.12].map((T) => `<path d="${isotherm(T)}" fill="none" stroke="#000" stroke-width="${T === 1 ? 1.7 : 1.2}" stroke-linejoin="round"/>`),
        `<path d="M${fmt(X(tie.vl / PR.Vc))} ${fmt(Y(tie.P))}H${fmt(X(tie.vv / PR.Vc))}" fill="none" stroke="#000" stroke-width="0.9" stroke-dasharray="2.4 1.6"/>`,
        `<circle cx="${fmt(X(1))}" cy="${fmt(Y(1))}" r="2.6" fill="#000"/>`,
        // Axes with arrow heads.
        `<path d="M${frame.x0} ${frame.y0 - 3}V${frame.y1}H${frame.x1 + 3}" fill="none" stroke="#000" stroke-width="1.2"/>`,
        `<path d="M${frame.x0} ${frame.y0 - 8}l-2.6 5.5h5.2z" fill="#000"/>`,
        `<path d="M${frame.x1 + 8} ${frame.y1}l-5.5 -2.6v5.2z" fill="#000"/>`,
    ];
    const labels = [
        placeTex('P', 2, 14, 13),
        placeTex('V', frame.x1 - 2, frame.y1 + 12.5, 13),
        // The program's name and what it computes.
        placeTex(String.raw`\boldsymbol{\mathsf{Tirvel\ PR}}`, 134, 47, 40),
        placeTex(String.raw`\textsf{Peng–Robinson equation of state}`, 136, 70, 14),
    ];
    return svgDocument(picture, parts.join('\n') + '\n' + inkGroup(labels.join('\n')));
}

// A rounded vessel with eight molecules in free flight (vapour) and one small
// drop of liquid on its floor: the bulk phase is the vapour, the drop is the
// first liquid to form at the dew point.
function drawVapour(picture) {
    const { w, h } = picture;
    // Position [px] and velocity of each molecule.
    const molecules = [
        [12, 13, 9, 3], [30, 31, -7, -6], [47, 12, 9, 5], [62, 28, -9, 3],
        [87, 13, -7, 6], [102, 29, -6, -6], [106, 11, 6, -3], [15, 33, 8, -3],
    ];
    const parts = [`<rect x="2.5" y="2.5" width="${w - 5}" height="${h - 5}" rx="6" ry="6" fill="none" stroke="#000" stroke-width="1.3"/>`];
    for (const [x, y, dx, dy] of molecules) {
        // Each molecule with an arrow for its velocity.
        const len = Math.hypot(dx, dy), ux = dx / len, uy = dy / len;
        const x0 = x + 3.6 * ux, y0 = y + 3.6 * uy, x1 = x + (3.6 + 0.8 * len) * ux, y1 = y + (3.6 + 0.8 * len) * uy;
        parts.push(`<path d="M${fmt(x0)} ${fmt(y0)}L${fmt(x1 - 2 * ux)} ${fmt(y1 - 2 * uy)}" fill="none" stroke="#000" stroke-width="0.9"/>`);
        parts.push(`<path d="M${fmt(x1)} ${fmt(y1)}L${fmt(x1 - 3.2 * ux - 1.6 * uy)} ${fmt(y1 - 3.2 * uy + 1.6 * ux)}L${fmt(x1 - 3.2 * ux + 1.6 * uy)} ${fmt(y1 - 3.2 * uy - 1.6 * ux)}Z" fill="#000"/>`);
        parts.push(`<circle cx="${x}" cy="${y}" r="2.5" fill="#000"/>`);
    }
    // The drop: a sessile lens on the floor of the vessel.
    const cx = 76, floor = h - 3.2;
    parts.push(`<path d="M${cx - 7} ${floor}C${cx - 6} ${floor - 6.5} ${cx + 6} ${floor - 6.5} ${cx + 7} ${floor}Z" fill="#000"/>`);
    return svgDocument(picture, parts.join('\n'));
}

// A cylinder closed by a piston holding a gas mixture of several species,
// beside the description of the system.
function drawFluidSystem(picture) {
    const parts = [
        // Cylinder walls and floor.
        `<path d="M4 9V46.5H50V9" fill="none" stroke="#000" stroke-width="1.4" stroke-linejoin="round"/>`,
        // Piston and rod.
        `<rect x="5.4" y="12" width="43.2" height="5" fill="#000"/>`,
        `<rect x="25.6" y="2" width="3" height="10" fill="#000"/>`,
    ];
    // Molecules of three kinds: filled, open and small filled discs.
    const big = [[12, 25], [33, 38], [42, 24], [20, 40]];
    const open = [[24, 28], [40, 41], [11, 37]];
    const small = [[31, 23], [17, 33], [45, 33], [29, 31]];
    for (const [x, y] of big) parts.push(`<circle cx="${x}" cy="${y}" r="3" fill="#000"/>`);
    for (const [x, y] of open) parts.push(`<circle cx="${x}" cy="${y}" r="3" fill="none" stroke="#000" stroke-width="1.1"/>`);
    for (const [x, y] of small) parts.push(`<circle cx="${x}" cy="${y}" r="1.6" fill="#000"/>`);
    const text = [
        placeTex(String.raw`\text{gas mixture of } N \le 21 \text{ species at } T,\ P,\ V`, 60, 20, 13.5),
        placeTex(String.raw`x_i = n_i/n, \quad \sum_{i=1}^{N} x_i = 1`, 60, 42, 13.5, { display: false }),
    ];
    return svgDocument(picture, parts.join('\n') + '\n' + inkGroup(text.join('\n')));
}

// ---------------------------------------------------------------------------
// Layout of the typeset pictures.

const MARGIN = 2;   // [px] kept free on every side

function layoutTypeset(pictures) {
    for (const p of pictures) p.typeset = typeset(p.tex);
    const fit = (p) => Math.min(
        (p.cap ?? EQ_CAP) / 1000,
        (p.w - 2 * MARGIN) / (p.typeset.box.x1 - p.typeset.box.x0),
        (p.h - 2 * MARGIN) / (p.typeset.box.y1 - p.typeset.box.y0));
    const groups = new Map();
    for (const p of pictures) {
        const key = p.group ?? `#${p.id}`;
        if (!groups.has(key)) groups.set(key, []);
        groups.get(key).push(p);
    }
    for (const members of groups.values()) {
        const s = Math.min(...members.map(fit));
        const ascent = Math.max(...members.map((p) => -p.typeset.box.y0));
        const descent = Math.max(...members.map((p) => p.typeset.box.y1));
        for (const p of members) {
            const { box } = p.typeset;
            // Shared baseline for a group of labels, otherwise centred ink.
            const baseline = p.baseline
                ? (p.h - s * (ascent + descent)) / 2 + s * ascent
                : (p.h - s * (box.y1 - box.y0)) / 2 - s * box.y0;
            p.em = s * 1000;
            p.svg = svgDocument(p, inkGroup(shapesToSvg(p.typeset.shapes, { sx: s, sy: s, tx: MARGIN - s * box.x0, ty: baseline })));
        }
    }
}

// ---------------------------------------------------------------------------

const typesetPictures = PICTURES.filter((p) => p.tex);
layoutTypeset(typesetPictures);
fs.mkdirSync(outDir, { recursive: true });
for (const p of PICTURES) {
    const svg = p.tex ? p.svg : p.draw(p);
    fs.writeFileSync(path.join(outDir, `${p.id}.svg`), svg);
    const notes = p.tex ? `em ${p.em.toFixed(1)} px${p.typeset.log.length ? '; ' + p.typeset.log.join(', ') : ''}` : 'drawn';
    console.log(`${p.id} ${p.name.padEnd(14)} ${String(p.w).padStart(3)}x${String(p.h).padEnd(3)} ${notes}`);
}

const relDir = path.relative(path.dirname(qrcFile), outDir).split(path.sep).join('/');
const qrc = `<!DOCTYPE RCC>
<RCC version="1.0">
<qresource prefix="/pictures">
${PICTURES.map((p) => `    <file alias="${p.id}.svg">${relDir}/${p.id}.svg</file>`).join('\n')}
</qresource>
</RCC>
`;
fs.writeFileSync(qrcFile, qrc);
