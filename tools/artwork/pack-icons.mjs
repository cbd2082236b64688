// Writes icon.ico and icon.icns from the pictures that make-artwork renders into <work>:
// <size>.png (8-bit RGBA PNG) and <size>.rgba (the same pixels, raw, rows from the top).
// Usage: node pack-icons.mjs <work> <out-dir>
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [work, outDir] = process.argv.slice(2);
if (!work || !outDir) {
  console.error('usage: node pack-icons.mjs <work> <out-dir>');
  process.exit(2);
}

const png = (size) => readFileSync(join(work, `${size}.png`));

function rgba(size) {
  const pixels = readFileSync(join(work, `${size}.rgba`));
  if (pixels.length !== size * size * 4) {
    throw new Error(`${size}.rgba holds ${pixels.length} bytes, not ${size * size * 4}`);
  }
  return pixels;
}

// A classic icon image: BITMAPINFOHEADER with doubled height, 32-bit BGRA rows from the bottom,
// then the 1-bit AND mask, also from the bottom, each row padded to 4 bytes. Readers that ignore
// the alpha channel fall back to the mask, so it marks the mostly transparent pixels.
function dibEntry(size) {
  const pixels = rgba(size);
  const maskStride = Math.ceil(size / 32) * 4;
  const header = Buffer.alloc(40);
  const xor = Buffer.alloc(size * size * 4);
  const mask = Buffer.alloc(maskStride * size);

  header.writeUInt32LE(40, 0);
  header.writeInt32LE(size, 4);
  header.writeInt32LE(size * 2, 8);
  header.writeUInt16LE(1, 12); // planes
  header.writeUInt16LE(32, 14); // bits per pixel
  header.writeUInt32LE(0, 16); // BI_RGB
  header.writeUInt32LE(xor.length + mask.length, 20);

  for (let y = 0; y < size; y++) {
    const row = size - 1 - y;
    for (let x = 0; x < size; x++) {
      const from = (y * size + x) * 4;
      const to = (row * size + x) * 4;
      xor[to] = pixels[from + 2];
      xor[to + 1] = pixels[from + 1];
      xor[to + 2] = pixels[from];
      xor[to + 3] = pixels[from + 3];
      if (pixels[from + 3] < 128) mask[row * maskStride + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return Buffer.concat([header, xor, mask]);
}

function ico() {
  // The large image is kept as PNG, as icon readers expect at 256 pixels.
  const images = [16, 24, 32, 48, 64].map((size) => ({ size, data: dibEntry(size) }));
  images.push({ size: 256, data: png(256) });

  const dir = Buffer.alloc(6 + 16 * images.length);
  dir.writeUInt16LE(0, 0);
  dir.writeUInt16LE(1, 2); // type: icon
  dir.writeUInt16LE(images.length, 4);
  let offset = dir.length;
  images.forEach(({ size, data }, i) => {
    const at = 6 + 16 * i;
    dir.writeUInt8(size === 256 ? 0 : size, at); // 0 stands for 256
    dir.writeUInt8(size === 256 ? 0 : size, at + 1);
    dir.writeUInt8(0, at + 2); // no palette
    dir.writeUInt8(0, at + 3);
    dir.writeUInt16LE(1, at + 4); // planes
    dir.writeUInt16LE(32, at + 6); // bits per pixel
    dir.writeUInt32LE(data.length, at + 8);
    dir.writeUInt32LE(offset, at + 12);
    offset += data.length;
  });
  return Buffer.concat([dir, ...images.map(({ data }) => data)]);
}

// Every element holds a PNG; the types name the size (and the @2x ones the retina variants).
const ICNS_TYPES = [
  ['icp4', 16],
  ['icp5', 32],
  ['icp6', 64],
  ['ic07', 128],
  ['ic08', 256],
  ['ic09', 512],
  ['ic10', 1024],
  ['ic11', 32],
  ['ic12', 64],
  ['ic13', 256],
  ['ic14', 512],
];

function icns() {
  const elements = ICNS_TYPES.map(([type, size]) => {
    const data = png(size);
    const head = Buffer.alloc(8);
    head.write(type, 0, 'latin1');
    head.writeUInt32BE(data.length + 8, 4);
    return Buffer.concat([head, data]);
  });
  const body = Buffer.concat(elements);
  const head = Buffer.alloc(8);
  head.write('icns', 0, 'latin1');
  head.writeUInt32BE(body.length + 8, 4);
  return Buffer.concat([head, body]);
}

writeFileSync(join(outDir, 'icon.ico'), ico());
writeFileSync(join(outDir, 'icon.icns'), icns());
