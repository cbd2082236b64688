export const LAST_URL_KEY = 'ordano-desktop-last-url';
export const STEP_TEXTS = ['Preparing secure session', 'Restoring your workspace', 'Opening Ordano'];

// Set by the shell on this page's window when it takes the window to a link (load_app_path).
export const SHELL_NAVIGATED = '__ORDANO_SHELL_NAVIGATED__';

const TICK_MS = 180;
const FINISH_MS = 1800;
const HANDOVER_MS = 220;
// The bar creeps towards the end but leaves the last stretch to the hand-over.
const TICK_CEILING = 96;

const LOGIN_PATH_END = /\/login\/?$/i;

export function baseUrlOf(win, defaultAppUrl) {
  const appUrl = win.__ORDANO_DESKTOP__?.appUrl;
  return appUrl ? appUrl : defaultAppUrl;
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// A remembered location is trusted only on the hosted application's own https hosts, and never
// when it would reopen the login page.
function rememberedUrl(win, hostedDomain) {
  const value = win.localStorage.getItem(LAST_URL_KEY);
  const onHostedApp = new RegExp(`^https://(app\\.)?${escapeRegExp(hostedDomain)}/`, 'i');
  return value && onHostedApp.test(value) && !LOGIN_PATH_END.test(value) ? value : null;
}

function hasAuthToken(win) {
  return Boolean(win.localStorage.getItem('authToken') || win.sessionStorage.getItem('authToken'));
}

export function resolveTargetUrl(win, baseUrl, { defaultAppUrl, hostedDomain }) {
  let candidate = String(baseUrl);
  try {
    candidate = rememberedUrl(win, hostedDomain) ?? candidate;
  } catch {
    // Storage may be switched off or refused; the base URL still opens.
  }

  let url;
  try {
    url = new URL(candidate, defaultAppUrl);
  } catch {
    return `${defaultAppUrl}/?od_desktop=1`;
  }

  if (LOGIN_PATH_END.test(url.pathname)) {
    try {
      // A signed-in user has no business on the login page: open the workspace instead.
      if (hasAuthToken(win)) {
        url.pathname = '/';
        url.search = '';
        url.hash = '';
      }
    } catch {
      // Unreadable storage counts as signed out.
    }
  }

  url.searchParams.set('od_desktop', '1');
  return url.href;
}

function markup(hintHost) {
  return `
<main class="splash">
  <div class="splash__aurora" aria-hidden="true"></div>
  <div class="splash__orb splash__orb--a" aria-hidden="true"></div>
  <div class="splash__orb splash__orb--b" aria-hidden="true"></div>
  <div class="splash__card">
    <div class="splash__mark" aria-hidden="true">
      <img src="/brand-mark.png" alt="" />
      <span class="splash__fallback">OD</span>
      <i class="splash__ring"></i>
    </div>
    <p class="splash__kicker">ORDANO DESKTOP</p>
    <h1>Welcome back</h1>
    <p class="splash__sub">Loading your live workspace with a focused desktop experience.</p>
    <div class="splash__progress" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow="12">
      <div class="splash__progress-track"><i id="splash-fill"></i></div>
      <p class="splash__step" id="splash-step">${STEP_TEXTS[0]}</p>
    </div>
    <div class="splash__dots" aria-hidden="true"><span></span><span></span><span></span></div>
    <p class="splash__hint">Connecting to ${hintHost}</p>
  </div>
</main>`;
}

// win is the page's window; everything the page touches is reached through it.
export function startSplash(win, settings) {
  const baseUrl = baseUrlOf(win, settings.defaultAppUrl);
  const doc = win.document;

  const app = doc.getElementById('app');
  if (app) {
    app.innerHTML = markup(new URL(settings.defaultAppUrl).hostname);
    const img = app.querySelector('.splash__mark img');
    // Without the image the initials underneath show through.
    img.addEventListener('error', () => {
      img.style.display = 'none';
    });
  }

  const fill = doc.getElementById('splash-fill');
  const step = doc.getElementById('splash-step');
  const setWidth = (width) => {
    if (fill) fill.style.width = width;
  };
  const setStep = (text) => {
    if (step) step.textContent = text;
  };

  let progress = 8;
  let stage = 0;


  const ticker = win.setInterval(() => {
    progress = Math.min(TICK_CEILING, progress + 7 + 8 * Math.random());
    setWidth(`${progress}%`);
    if (progress > 35 && stage < 1) {
      stage = 1;
      setStep(STEP_TEXTS[1]);
    }
    if (progress > 70 && stage < 2) {
      stage = 2;
      setStep(STEP_TEXTS[2]);
    }
  }, TICK_MS);

  win.setTimeout(() => {
    win.clearInterval(ticker);
    setWidth('100%');
    setStep(STEP_TEXTS[2]);
    // replace, not assign: going back must not return to the splash page.
    win.setTimeout(() => {
      // The shell has sent the window to a link meanwhile: handing over now would cancel
      // that navigation before its answer comes.
      if (win[SHELL_NAVIGATED]) return;
      win.location.replace(resolveTargetUrl(win, baseUrl, settings));
    }, HANDOVER_MS);
  }, FINISH_MS);
}
