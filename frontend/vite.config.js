import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

// The shell is built from config/build-settings.json too; the environment overrides it for
// other deployments, exactly as it does for the shell's build.
function buildSettings() {
  const file = new URL('../config/build-settings.json', import.meta.url);
  const defaults = JSON.parse(readFileSync(file, 'utf8'));
  const pick = (name) => process.env[`ORDANO_${name}`] ?? defaults[name];
  const defaultAppUrl = pick('DEFAULT_APP_URL');
  const hostedDomain = pick('HOSTED_DOMAIN');

  // The page appends paths to the default URL and builds a pattern from the domain, so anything
  // but a bare origin and a plain host name would give wrong targets at run time.
  let origin = null;
  try {
    origin = new URL(defaultAppUrl).origin;
  } catch {
    // reported below
  }
  if (typeof defaultAppUrl !== 'string' || origin !== defaultAppUrl || !/^https?:/.test(origin)) {
    throw new Error(
      `DEFAULT_APP_URL must be an http(s) origin without path or trailing "/", got ${JSON.stringify(defaultAppUrl)}`,
    );
  }
  if (typeof hostedDomain !== 'string' || !/^[a-z0-9-]+(\.[a-z0-9-]+)*$/i.test(hostedDomain)) {
    throw new Error(`HOSTED_DOMAIN must be a plain host name, got ${JSON.stringify(hostedDomain)}`);
  }
  return { defaultAppUrl, hostedDomain };
}

const { defaultAppUrl, hostedDomain } = buildSettings();

export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  // The page is served at the root of the shell's local origin.
  base: '/',
  define: {
    __ORDANO_DEFAULT_APP_URL__: JSON.stringify(defaultAppUrl),
    __ORDANO_HOSTED_DOMAIN__: JSON.stringify(hostedDomain),
  },
  logLevel: 'warn',
  build: {
    emptyOutDir: true,
    sourcemap: false,
    // One entry chunk and nothing to preload: the polyfill would only add bytes.
    modulePreload: { polyfill: false },
    // The asset packer embeds whatever lands in dist; every file must stay a file of its own.
    assetsInlineLimit: 0,
  },
});
