// The committed brand image and bundle icons are build inputs: check they are in the forms the
// page, the packaging step and the program's icon reader take.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const file = (relative) => readFileSync(fileURLToPath(new URL(`../../../${relative}`, import.meta.url)));

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function pngHeader(bytes) {
  assert.deepEqual(bytes.subarray(0, 8), PNG_SIGNATURE, 'PNG signature');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return {
    width: bytes.readUInt32BE(16),
    height: bytes.readUInt32BE(20),
    bitDepth: bytes[24],
    colorType: bytes[25],
    interlace: bytes[28],
  };
}

const rgba8 = (size) => ({ width: size, height: size, bitDepth: 8, colorType: 6, interlace: 0 });

const pictures = [
  ['frontend/public/brand-mark.png', 1024],
  ['icons/32x32.png', 32],
  ['icons/128x128.png', 128],
  ['icons/128x128@2x.png', 256],
];

for (const [path, size] of pictures) {
  test(`${path} is a ${size} x ${size} 8-bit RGBA PNG, not interlaced`, () => {
    assert.deepEqual(pngHeader(file(path)), rgba8(size));
  });
}

test('icon.ico holds 16, 24, 32, 48, 64 and 256 at 32 bpp: bitmaps with a mask, then a PNG', () => {
  const ico = file('icons/icon.ico');
  assert.equal(ico.readUInt16LE(0), 0);
  assert.equal(ico.readUInt16LE(2), 1, 'an icon, not a cursor');
  const count = ico.readUInt16LE(4);
  const entries = Array.from({ length: count }, (_, i) => {
    const at = 6 + 16 * i;
    return {
      size: ico[at] || 256,
      height: ico[at + 1] || 256,
      planes: ico.readUInt16LE(at + 4),
      bpp: ico.readUInt16LE(at + 6),
      data: ico.subarray(ico.readUInt32LE(at + 12), ico.readUInt32LE(at + 12) + ico.readUInt32LE(at + 8)),
      end: ico.readUInt32LE(at + 12) + ico.readUInt32LE(at + 8),
    };
  });
  assert.deepEqual(
    entries.map(({ size, height, planes, bpp }) => [size, height, planes, bpp]),
    [16, 24, 32, 48, 64, 256].map((size) => [size, size, 1, 32]),
  );
  assert.ok(entries.every(({ end }) => end <= ico.length), 'every image lies inside the file');

  for (const { size, data } of entries.slice(0, 5)) {
    const maskStride = Math.ceil(size / 32) * 4;
    assert.equal(data.readUInt32LE(0), 40, `${size}: BITMAPINFOHEADER`);
    assert.deepEqual(
      [data.readInt32LE(4), data.readInt32LE(8), data.readUInt16LE(12), data.readUInt16LE(14), data.readUInt32LE(16)],
      [size, size * 2, 1, 32, 0],
      `${size}: width, doubled height, planes, bpp, no compression`,
    );
    assert.equal(data.length, 40 + size * size * 4 + maskStride * size, `${size}: pixels and mask`);

    // Rows run from the bottom. The tile's rounded corner is transparent in the alpha channel
    // and in the mask; its centre is opaque in both.
    const alpha = (x, y) => data[40 + ((size - 1 - y) * size + x) * 4 + 3];
    const masked = (x, y) => (data[40 + size * size * 4 + (size - 1 - y) * maskStride + (x >> 3)] >> (7 - (x & 7))) & 1;
    const mid = size >> 1;
    assert.deepEqual([alpha(0, 0), masked(0, 0)], [0, 1], `${size}: corner`);
    assert.deepEqual([alpha(mid, mid), masked(mid, mid)], [255, 0], `${size}: centre`);
  }

  assert.deepEqual(pngHeader(entries[5].data), rgba8(256));
});

test('icon.icns is one container of PNG images whose sizes match their types', () => {
  const icns = file('icons/icon.icns');
  assert.equal(icns.toString('latin1', 0, 4), 'icns');
  assert.equal(icns.readUInt32BE(4), icns.length);
  const sizeOfType = { icp4: 16, icp5: 32, icp6: 64, ic07: 128, ic08: 256, ic09: 512, ic10: 1024, ic11: 32, ic12: 64, ic13: 256, ic14: 512 };
  const seen = [];
  let at = 8;
  while (at < icns.length) {
    const type = icns.toString('latin1', at, at + 4);
    const length = icns.readUInt32BE(at + 4);
    assert.ok(length > 8 && at + length <= icns.length, `${type} fits`);
    assert.ok(type in sizeOfType, `known type ${type}`);
    assert.deepEqual(pngHeader(icns.subarray(at + 8, at + length)), rgba8(sizeOfType[type]), type);
    seen.push(type);
    at += length;
  }
  assert.equal(at, icns.length);
  assert.deepEqual(seen.sort(), Object.keys(sizeOfType).sort());
});
